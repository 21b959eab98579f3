#include "platform/window/sdl/window_presenter.h"

#include <SDL_syswm.h>

#include "platform/window/sdl/frame_log.h"

namespace dishaim {

WindowPresenter::WindowPresenter(FrameLog& log) : log_(log) {
    // A 640x200 picture needs no GPU: the window's surface stays in memory shared with the window
    // system, which starts at once, in little memory and on one thread, with or without a GPU
    // (the environment may still ask otherwise, as SDL lets it).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int widthPx = kScreenWidthPx * kDefaultScaleX;
    const int heightPx = kScreenHeightPx * kDefaultScaleY;
    window_ = SDL_CreateWindow("dishaim", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPx,
                               heightPx, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return;
    SDL_SetWindowMinimumSize(window_, kSmallestWindowWidthPx, kSmallestWindowHeightPx);
}

WindowPresenter::~WindowPresenter() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

std::uint32_t WindowPresenter::windowId() const {
    return window_ != nullptr ? SDL_GetWindowID(window_) : 0;
}

int WindowPresenter::connectionFd() const {
    if (window_ == nullptr) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return -1;
    }
    return ConnectionNumber(info.info.x11.display);
}

void WindowPresenter::redraw() {
    if (window_ == nullptr || !anyShown_) return;
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) drawWhole(surface);
}

void WindowPresenter::present(const std::uint32_t* picture, PictureRegion changed) {
    if (window_ == nullptr) return;
    shown_ = picture;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    const Letterbox box = letterboxFor(surface->w, surface->h);
    const bool boxMoved = box.widthPx != box_.widthPx || box.heightPx != box_.heightPx ||
                          box.leftPx != box_.leftPx || box.topPx != box_.topPx;
    if (!anyShown_ || boxMoved) {
        anyShown_ = true;
        drawWhole(surface);
    } else {
        drawRegion(surface, changed);
    }
    log_.presented();
}

void WindowPresenter::drawWhole(SDL_Surface* surface) {
    box_ = letterboxFor(surface->w, surface->h);
    // Black only around the letterbox, which the picture covers.
    const int belowPx = box_.topPx + box_.heightPx;
    const int rightPx = box_.leftPx + box_.widthPx;
    // clang-format off
    const SDL_Rect bars[] = {
        {      0,          0,           surface->w,           box_.topPx},
        {      0,    belowPx,           surface->w, surface->h - belowPx},
        {      0, box_.topPx,          box_.leftPx,        box_.heightPx},
        {rightPx, box_.topPx, surface->w - rightPx,        box_.heightPx},
    };
    // clang-format on
    const std::uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
    }
    paintPicture(surface, box_, shown_, PictureRegion{});
    SDL_UpdateWindowSurface(window_);
}

void WindowPresenter::drawRegion(SDL_Surface* surface, PictureRegion region) {
    const SDL_Rect changed = paintPicture(surface, box_, shown_, region);
    if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

void WindowPresenter::toggleFullscreen() {
    if (window_ == nullptr) return;
    // The window's own record, not the window system's flags, which some window managers (or
    // none) update late or never.
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    redraw();
}

}  // namespace dishaim
