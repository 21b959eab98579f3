#include "platform/window/sdl/window_presenter.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

#include "platform/window/sdl/frame_log.h"

namespace dishaim {

namespace {

// The window surface's value of a 0xRRGGBB colour.
std::uint32_t surfaceColour(const SDL_PixelFormat* format, std::uint32_t rgb) {
    return SDL_MapRGB(format, static_cast<std::uint8_t>(rgb >> 16),
                      static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
}

// Stores a pixel value of the surface's format at `pixel`.
void storePixel(std::uint8_t* pixel, std::uint32_t value, int bytesPerPixel) {
    switch (bytesPerPixel) {
        case 4:
            std::memcpy(pixel, &value, 4);
            break;
        case 2: {
            const auto narrow = static_cast<std::uint16_t>(value);
            std::memcpy(pixel, &narrow, 2);
            break;
        }
        default:
            for (int b = 0; b < bytesPerPixel; ++b) {
                pixel[b] = static_cast<std::uint8_t>(value >> (8 * b));
            }
            break;
    }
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
    : log_(log), shown_(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx) {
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
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    for (int y = changed.top; y < changed.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * kScreenWidthPx;
        std::copy(picture + row + changed.left, picture + row + changed.right,
                  shown_.begin() + static_cast<std::ptrdiff_t>(row + changed.left));
    }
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
    SDL_FillRect(surface, nullptr, surfaceColour(surface->format, 0));
    paintRegion(surface, PictureRegion{});
    SDL_UpdateWindowSurface(window_);
}

void WindowPresenter::drawRegion(SDL_Surface* surface, PictureRegion region) {
    const SDL_Rect changed = paintRegion(surface, region);
    if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

SDL_Rect WindowPresenter::paintRegion(SDL_Surface* surface, PictureRegion region) {
    const int x0 = std::max(0, windowFrom(region.left, box_.leftPx, box_.widthPx, kScreenWidthPx));
    const int x1 =
        std::min(surface->w, windowFrom(region.right, box_.leftPx, box_.widthPx, kScreenWidthPx));
    const int y0 = std::max(0, windowFrom(region.top, box_.topPx, box_.heightPx, kScreenHeightPx));
    const int y1 =
        std::min(surface->h, windowFrom(region.bottom, box_.topPx, box_.heightPx, kScreenHeightPx));
    if (x0 >= x1 || y0 >= y1) return {};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
    // The picture has the 16 colours at most: a picture row is mapped to the surface's format once,
    // a colour only where it changes; the window rows under one picture row are alike, so the first
    // is drawn and the others copied from it.
    const int bytesPerPixel = surface->format->BytesPerPixel;
    std::vector<int> sourceXs(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        sourceXs[static_cast<std::size_t>(x - x0)] =
            sourceAt(x, box_.leftPx, box_.widthPx, kScreenWidthPx);
    }
    std::vector<std::uint32_t> mappedRow(kScreenWidthPx);
    std::uint32_t lastRgb = 0;
    std::uint32_t lastMapped = surfaceColour(surface->format, 0);
    const std::size_t lineBytes = static_cast<std::size_t>(x1 - x0) * bytesPerPixel;
    const std::uint8_t* drawnLine = nullptr;
    int drawnSourceY = -1;
    for (int y = y0; y < y1; ++y) {
        const int sourceY = sourceAt(y, box_.topPx, box_.heightPx, kScreenHeightPx);
        auto* line = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch +
                     static_cast<std::ptrdiff_t>(x0) * bytesPerPixel;
        if (sourceY == drawnSourceY) {
            std::memcpy(line, drawnLine, lineBytes);
            continue;
        }
        const std::uint32_t* source = &shown_[static_cast<std::size_t>(sourceY) * kScreenWidthPx];
        for (int sourceX = sourceXs.front(); sourceX <= sourceXs.back(); ++sourceX) {
            if (source[sourceX] != lastRgb) {
                lastRgb = source[sourceX];
                lastMapped = surfaceColour(surface->format, lastRgb);
            }
            mappedRow[static_cast<std::size_t>(sourceX)] = lastMapped;
        }
        for (std::size_t i = 0; i < sourceXs.size(); ++i) {
            storePixel(line + i * bytesPerPixel, mappedRow[static_cast<std::size_t>(sourceXs[i])],
                       bytesPerPixel);
        }
        drawnLine = line;
        drawnSourceY = sourceY;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return {x0, y0, x1 - x0, y1 - y0};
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
