// The 8x8 glyphs of the display system: 256 characters of 8 rows, the leftmost pixel in the most
// significant bit. Rasterised at build time from the display font; not part of the program.
#pragma once

#include <array>
#include <cstdint>

namespace dishaim {

using Glyph = std::array<std::uint8_t, 8>;

// The glyph of code page 437 code `code`.
const Glyph& glyphOf(std::uint8_t code);

}  // namespace dishaim
