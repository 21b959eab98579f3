// The screen as pixels: 640x200, exactly as a front-end shows it. Text cells in the 16 colours
// of the colour graphics adapter with the 8x8 glyphs, graphics white on black. Each pixel is its
// colour's entry in a palette: 0xRRGGBB (`kPalette`), or the colours in the order a front-end's
// own pixels take.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/console_state.h"

namespace dishaim {

// A pixel value for each of the 16 colours.
using Palette = std::array<std::uint32_t, 16>;

// 0xRRGGBB of the 16 colours.
// clang-format off
inline constexpr Palette kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// clang-format on

inline constexpr int kRenderPixels = kScreenWidthPx * kScreenHeightPx;

// Renders the screen into `rgb` (640x200, row by row, each pixel its colour's entry in
// `palette`). `blinkOn` is the phase of blinking text: when false, characters with attribute bit
// 7 show only their background. The text cursor is not drawn.
void renderScreen(const ConsoleState& state, bool blinkOn, std::span<std::uint32_t> rgb,
                  const Palette& palette = kPalette);

}  // namespace dishaim
