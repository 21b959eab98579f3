// The two sprites the start-up makes and every later step draws: the map's ring cursor and the
// block that stands for one pixel in the blow-up view. Each is the store `captureSprite` fills.
#pragma once

#include <array>
#include <cstdint>

namespace dishaim {

inline constexpr int kCursorSpriteBytes = 84;      // 21 four-byte elements
inline constexpr int kZoomPixelSpriteBytes = 404;  // 101 four-byte elements

// The blow-up block's set part is a square of this side.
inline constexpr float kZoomBlockPx = 6.0f;

struct Sprites {
    std::array<std::uint8_t, kCursorSpriteBytes> cursorSprite = {};
    std::array<std::uint8_t, kZoomPixelSpriteBytes> zoomPixelSprite = {};
};

}  // namespace dishaim
