#include "platform/window/sdl/window_presenter.h"

#include <SDL_syswm.h>

#include <algorithm>

#include "console/screen_render.h"
#include "platform/window/sdl/frame_log.h"

namespace dishaim {

namespace {

// The window surface's value of a 0xRRGGBB colour.
std::uint32_t surfaceColour(const SDL_PixelFormat* format, std::uint32_t rgb) {
    return SDL_MapRGB(format, static_cast<std::uint8_t>(rgb >> 16),
                      static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
}

// The source coordinate under window coordinate `windowPx` of a box `boxPx` long from `startPx`.
int sourceAt(int windowPx, int startPx, int boxPx, int sourcePx) {
    return std::clamp((windowPx - startPx) * sourcePx / boxPx, 0, sourcePx - 1);
}

// The first window coordinate whose source coordinate is at least `source`.
int windowFrom(int source, int startPx, int boxPx, int sourcePx) {
    return startPx + (source * boxPx + sourcePx - 1) / sourcePx;
}

}  // namespace

WindowPresenter::WindowPresenter(FrameLog& log)
    : log_(log), picture_(kRenderPixels), drawn_(kRenderPixels) {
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
    startMs_ = static_cast<std::int64_t>(SDL_GetTicks64());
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

void WindowPresenter::invalidate() {
    shownBase_.forget();
    wholeDue_ = true;
}

void WindowPresenter::presentFrame(const ConsoleState& screen, std::int64_t nowMs) {
    if (window_ == nullptr) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    const BlinkPhases phases = blinkPhasesAt(nowMs - startMs_);
    BlinkPhases basePhases = phases;
    basePhases.spriteOn = false;
    const bool baseChanged = shownBase_.takeIfNew(screen, basePhases);
    const bool spriteShown =
        phases.spriteOn && screen.passSprite && screen.displayMode == DisplayMode::graphics;
    const std::optional<XorSprite> sprite =
        spriteShown ? screen.passSprite : std::optional<XorSprite>();
    const Letterbox box = letterboxFor(surface->w, surface->h);
    const bool boxMoved = box.widthPx != box_.widthPx || box.heightPx != box_.heightPx ||
                          box.leftPx != box_.leftPx || box.topPx != box_.topPx;

    if (!wholeDue_ && !boxMoved && !baseChanged) {
        if (sprite == spriteOnWindow_) return;
        if (spriteOnWindow_) toggleSprite(surface, *spriteOnWindow_);
        if (sprite) toggleSprite(surface, *sprite);
        spriteOnWindow_ = sprite;
        log_.presented();
        return;
    }

    composePicture(screen, phases, picture_);
    spriteOnWindow_ = sprite;
    if (wholeDue_ || boxMoved) {
        box_ = box;
        drawWhole(surface, picture_);
    } else {
        // Only the rectangle around what changed: the rows that differ, and the columns where.
        int left = kScreenWidthPx, right = 0, top = kScreenHeightPx, bottom = 0;
        for (int y = 0; y < kScreenHeightPx; ++y) {
            const std::uint32_t* now = &picture_[static_cast<std::size_t>(y) * kScreenWidthPx];
            const std::uint32_t* before = &drawn_[static_cast<std::size_t>(y) * kScreenWidthPx];
            if (std::equal(now, now + kScreenWidthPx, before)) continue;
            top = std::min(top, y);
            bottom = y + 1;
            const auto first = std::mismatch(now, now + kScreenWidthPx, before).first - now;
            int last = kScreenWidthPx - 1;
            while (now[last] == before[last]) --last;
            left = std::min(left, static_cast<int>(first));
            right = std::max(right, last + 1);
        }
        if (left < right) drawRegion(surface, picture_, left, top, right, bottom);
    }
    std::swap(drawn_, picture_);
    log_.presented();
}

void WindowPresenter::toggleSprite(SDL_Surface* surface, const XorSprite& sprite) {
    const int widthPx = sprite.store[0] | (sprite.store[1] << 8);
    const int heightPx = sprite.store[2] | (sprite.store[3] << 8);
    const int rowBytes = (widthPx + 7) / 8;
    for (int row = 0; row < heightPx; ++row) {
        for (int column = 0; column < widthPx; ++column) {
            const std::uint8_t packed =
                sprite.store[4 + static_cast<std::size_t>(row * rowBytes + column / 8)];
            if ((packed & (0x80u >> (column % 8))) == 0) continue;
            std::uint32_t& pixel =
                drawn_[static_cast<std::size_t>(sprite.topPx + row) * kScreenWidthPx +
                       static_cast<std::size_t>(sprite.leftPx + column)];
            // The graphics screen has two colours: a lit pixel is white, an unlit one black.
            pixel = pixel == kPalette[0] ? kPalette[15] : kPalette[0];
        }
    }
    drawRegion(surface, drawn_, sprite.leftPx, sprite.topPx, sprite.leftPx + widthPx,
               sprite.topPx + heightPx);
}

void WindowPresenter::drawWhole(SDL_Surface* surface, const std::vector<std::uint32_t>& picture) {
    SDL_FillRect(surface, nullptr, surfaceColour(surface->format, 0));
    wholeDue_ = false;
    drawRegion(surface, picture, 0, 0, kScreenWidthPx, kScreenHeightPx);
    SDL_UpdateWindowSurface(window_);
}

void WindowPresenter::drawRegion(SDL_Surface* surface, const std::vector<std::uint32_t>& picture,
                                 int left, int top, int right, int bottom) {
    const int x0 = std::max(0, windowFrom(left, box_.leftPx, box_.widthPx, kScreenWidthPx));
    const int x1 =
        std::min(surface->w, windowFrom(right, box_.leftPx, box_.widthPx, kScreenWidthPx));
    const int y0 = std::max(0, windowFrom(top, box_.topPx, box_.heightPx, kScreenHeightPx));
    const int y1 =
        std::min(surface->h, windowFrom(bottom, box_.topPx, box_.heightPx, kScreenHeightPx));
    if (x0 >= x1 || y0 >= y1) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // The picture has the 16 colours at most: each is mapped to the surface's format once.
    std::uint32_t mappedFrom[2] = {0, surfaceColour(surface->format, 0)};
    const int bytesPerPixel = surface->format->BytesPerPixel;
    for (int y = y0; y < y1; ++y) {
        const int sourceY = sourceAt(y, box_.topPx, box_.heightPx, kScreenHeightPx);
        auto* line = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = x0; x < x1; ++x) {
            const int sourceX = sourceAt(x, box_.leftPx, box_.widthPx, kScreenWidthPx);
            const std::uint32_t rgb = picture[static_cast<std::size_t>(sourceY) * kScreenWidthPx +
                                              static_cast<std::size_t>(sourceX)];
            if (rgb != mappedFrom[0]) {
                mappedFrom[0] = rgb;
                mappedFrom[1] = surfaceColour(surface->format, rgb);
            }
            std::uint8_t* pixel = line + x * bytesPerPixel;
            switch (bytesPerPixel) {
                case 4:
                    *reinterpret_cast<std::uint32_t*>(pixel) = mappedFrom[1];
                    break;
                case 2:
                    *reinterpret_cast<std::uint16_t*>(pixel) =
                        static_cast<std::uint16_t>(mappedFrom[1]);
                    break;
                default:
                    for (int b = 0; b < bytesPerPixel; ++b) {
                        pixel[b] = static_cast<std::uint8_t>(mappedFrom[1] >> (8 * b));
                    }
                    break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect changed{x0, y0, x1 - x0, y1 - y0};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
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
