#include "console/screen_render.h"

#include <cstring>

#include "console/glyphs.h"

namespace dishaim {

namespace {

void renderGraphics(const ConsoleState& state, std::span<std::uint32_t> rgb,
                    const Palette& palette) {
    // Each half of a display byte is one of sixteen runs of four pixels, so a byte is two
    // copies rather than eight pixels picked bit by bit: the page draws its first picture with
    // code the browser has not optimised yet, where each operation counts.
    constexpr int kRunPx = 4;
    const std::uint32_t colours[2] = {palette[0], palette[15]};
    std::uint32_t runs[16][kRunPx];
    for (unsigned nibble = 0; nibble < 16; ++nibble) {
        for (int bit = 0; bit < kRunPx; ++bit) {
            runs[nibble][bit] = colours[(nibble >> (kRunPx - 1 - bit)) & 1u];
        }
    }
    for (int y = 0; y < kScreenHeightPx; ++y) {
        const std::uint8_t* rowBytes = &state.displayMemory[8192 * (y % 2) + 80 * (y / 2)];
        std::uint32_t* out = &rgb[static_cast<std::size_t>(y) * kScreenWidthPx];
        // A byte at a time, its eight pixels from the highest bit down.
        for (int byte = 0; byte < kScreenWidthPx / 8; ++byte) {
            const unsigned bits = rowBytes[byte];
            std::memcpy(out + byte * 8, runs[bits >> 4], sizeof runs[0]);
            std::memcpy(out + byte * 8 + kRunPx, runs[bits & 15u], sizeof runs[0]);
        }
    }
}

void renderText(const ConsoleState& state, bool blinkOn, std::span<std::uint32_t> rgb,
                const Palette& palette) {
    // A 40-column mode shows each cell twice as wide, so the picture still fills 640 pixels.
    const int cellWidthPx = kScreenWidthPx / state.lineWidth;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < state.lineWidth; ++column) {
            const TextCell& cell = state.cells[row][column];
            const std::uint32_t background = palette[(cell.attribute >> 4) & 7];
            const bool blinking = (cell.attribute & 0x80) != 0;
            const std::uint32_t foreground =
                blinking && !blinkOn ? background : palette[cell.attribute & 15];
            const Glyph& glyph = glyphOf(cell.code);
            for (int line = 0; line < 8; ++line) {
                std::uint32_t* out =
                    &rgb[static_cast<std::size_t>(row * 8 + line) * kScreenWidthPx];
                for (int x = 0; x < cellWidthPx; ++x) {
                    const int glyphColumn = x * 8 / cellWidthPx;
                    const bool lit = (glyph[line] >> (7 - glyphColumn)) & 1;
                    out[column * cellWidthPx + x] = lit ? foreground : background;
                }
            }
        }
    }
}

}  // namespace

void renderScreen(const ConsoleState& state, bool blinkOn, std::span<std::uint32_t> rgb,
                  const Palette& palette) {
    if (rgb.size() < static_cast<std::size_t>(kRenderPixels)) return;
    if (state.displayMode == DisplayMode::graphics) {
        renderGraphics(state, rgb, palette);
    } else {
        renderText(state, blinkOn, rgb, palette);
    }
}

}  // namespace dishaim
