/*
 * Turns the console's screen into pixels and shows them in the window. `presentFrame` composes the
 * picture in memory, uploads it to the texture and leaves the scaling to `present`; it stops early
 * when the picture's key is unchanged. Construction goes from window to renderer to texture, and a
 * failure at any step leaves `opened()` false, which turns `presentFrame` into a no-op.
 */
#include "platform/sdl/window_presenter.h"

#include "console/screen_render.h"
#include "platform/sdl/frame_log.h"

namespace dishaim {

WindowPresenter::WindowPresenter(FrameLog& log) : log_(log), picture_(kRenderPixels) {
    // Whole-pixel blocks: no smoothing when the texture is stretched.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const int widthPx = kScreenWidthPx * kDefaultScaleX;
    const int heightPx = kScreenHeightPx * kDefaultScaleY;
    window_ = SDL_CreateWindow("dishaim", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPx,
                               heightPx, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return;
    SDL_SetWindowMinimumSize(window_, kScreenWidthPx, kScreenHeightPx);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return;
    // The scaling hint is read when a texture is created, so it has to be set before this call.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidthPx, kScreenHeightPx);
    // `opened()` looks at the renderer alone, so the renderer is given up when there is no texture
    // to draw with.
    if (texture_ == nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return;
    }
    startMs_ = static_cast<std::int64_t>(SDL_GetTicks64());
}

WindowPresenter::~WindowPresenter() {
    // The texture goes first: destroying a renderer also frees its textures, and the handle would
    // then be stale.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

std::uint32_t WindowPresenter::windowId() const {
    return window_ != nullptr ? SDL_GetWindowID(window_) : 0;
}

void WindowPresenter::presentFrame(const ConsoleState& screen, std::int64_t nowMs) {
    if (!opened()) return;
    // Blinking is timed from the window's opening, not from SDL's start.
    const BlinkPhases phases = blinkPhasesAt(nowMs - startMs_);
    if (!shown_.takeIfNew(screen, phases)) return;
    composePicture(screen, phases, picture_);
    // The last argument is the length of one row in bytes: 640 pixels of 4 bytes make 2560.
    SDL_UpdateTexture(texture_, nullptr, picture_.data(),
                      kScreenWidthPx * static_cast<int>(sizeof(std::uint32_t)));
    present();
}

void WindowPresenter::present() {
    int outputWidthPx = 0;
    int outputHeightPx = 0;
    // The size is asked for at each present, so a resize or a fullscreen switch needs no stored
    // size to be updated.
    SDL_GetRendererOutputSize(renderer_, &outputWidthPx, &outputHeightPx);
    const Letterbox box = letterboxFor(outputWidthPx, outputHeightPx);
    const SDL_Rect target{box.leftPx, box.topPx, box.widthPx, box.heightPx};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
    log_.presented();
}

void WindowPresenter::toggleFullscreen() {
    if (window_ == nullptr) return;
    // The window's own record, not the window system's flags, which some window managers (or
    // none) update late or never.
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    invalidate();
}

}  // namespace dishaim
