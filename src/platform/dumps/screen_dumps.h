// The end-of-run dumps: the screen as text (UTF-8, 25 rows) and as a PNG of 640x400 (every pixel
// row doubled), the same picture a window shows.
#pragma once

#include <string>

#include "console/console_state.h"

namespace dishaim {

// Each returns false and says why on stderr when the file cannot be written.
bool writeTextDump(const ConsoleState& state, const std::string& path);
bool writePngDump(const ConsoleState& state, const std::string& path);

// Writes an RGB image (0xRRGGBB, row by row) as a PNG.
bool writeRgbPng(const std::string& path, const std::uint32_t* rgb, int width, int height);

}  // namespace dishaim
