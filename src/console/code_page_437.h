// The code page 437 character set as Unicode, for glyph rasterising and text dumps.
#pragma once

#include <cstdint>
#include <optional>

namespace dishaim {

// The Unicode character that code page 437 code `code` shows (code 0 as a space).
char32_t codePage437ToUnicode(std::uint8_t code);

// The code above ASCII (128-255) that shows Unicode character `character`, if the set has one.
std::optional<std::uint8_t> codePage437CodeAboveAscii(char32_t character);

}  // namespace dishaim
