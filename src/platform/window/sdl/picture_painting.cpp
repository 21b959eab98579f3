#include "platform/window/sdl/picture_painting.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dishaim {

namespace {

// The window surface's value of a 0xRRGGBB colour.
std::uint32_t surfaceColour(const SDL_PixelFormat* format, std::uint32_t rgb) {
    return SDL_MapRGB(format, static_cast<std::uint8_t>(rgb >> 16),
                      static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
}

// Stores a pixel value of the surface's format at `pixel` (a 4-byte surface's lines are copied
// whole instead).
void storePixel(std::uint8_t* pixel, std::uint32_t value, int bytesPerPixel) {
    switch (bytesPerPixel) {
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

SDL_Rect paintPicture(SDL_Surface* surface, const Letterbox& box, const std::uint32_t* picture,
                      PictureRegion region) {
    const int x0 = std::max(0, windowFrom(region.left, box.leftPx, box.widthPx, kScreenWidthPx));
    const int x1 =
        std::min(surface->w, windowFrom(region.right, box.leftPx, box.widthPx, kScreenWidthPx));
    const int y0 = std::max(0, windowFrom(region.top, box.topPx, box.heightPx, kScreenHeightPx));
    const int y1 =
        std::min(surface->h, windowFrom(region.bottom, box.topPx, box.heightPx, kScreenHeightPx));
    if (x0 >= x1 || y0 >= y1) return {};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
    // A picture row is drawn as runs of one colour, each filling the window pixels under it and
    // mapped to the surface's format once (the picture has the 16 colours at most); the window
    // rows under one picture row are alike, so the first is drawn and the others copied from it.
    const int bytesPerPixel = surface->format->BytesPerPixel;
    const int firstSourceX = sourceAt(x0, box.leftPx, box.widthPx, kScreenWidthPx);
    const int endSourceX = sourceAt(x1 - 1, box.leftPx, box.widthPx, kScreenWidthPx) + 1;
    std::vector<std::uint32_t> values(static_cast<std::size_t>(x1 - x0));
    std::uint32_t lastRgb = 0;
    std::uint32_t lastMapped = surfaceColour(surface->format, 0);
    const std::size_t lineBytes = static_cast<std::size_t>(x1 - x0) * bytesPerPixel;
    const std::uint8_t* drawnLine = nullptr;
    int drawnSourceY = -1;
    for (int y = y0; y < y1; ++y) {
        const int sourceY = sourceAt(y, box.topPx, box.heightPx, kScreenHeightPx);
        auto* line = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch +
                     static_cast<std::ptrdiff_t>(x0) * bytesPerPixel;
        if (sourceY == drawnSourceY) {
            std::memcpy(line, drawnLine, lineBytes);
            continue;
        }
        const std::uint32_t* source = picture + static_cast<std::size_t>(sourceY) * kScreenWidthPx;
        for (int runStart = firstSourceX, runEnd = firstSourceX; runStart < endSourceX;
             runStart = runEnd) {
            const std::uint32_t rgb = source[runStart];
            while (runEnd < endSourceX && source[runEnd] == rgb) ++runEnd;
            if (rgb != lastRgb) {
                lastRgb = rgb;
                lastMapped = surfaceColour(surface->format, rgb);
            }
            const int fromPx =
                std::max(x0, windowFrom(runStart, box.leftPx, box.widthPx, kScreenWidthPx));
            const int toPx =
                std::min(x1, windowFrom(runEnd, box.leftPx, box.widthPx, kScreenWidthPx));
            if (fromPx < toPx) {
                std::fill(values.begin() + (fromPx - x0), values.begin() + (toPx - x0), lastMapped);
            }
        }
        if (bytesPerPixel == 4) {
            std::memcpy(line, values.data(), lineBytes);
        } else {
            for (std::size_t i = 0; i < values.size(); ++i) {
                storePixel(line + i * bytesPerPixel, values[i], bytesPerPixel);
            }
        }
        drawnLine = line;
        drawnSourceY = sourceY;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace dishaim
