// The end-of-run dumps: the screen as text (UTF-8, 25 rows) and as a PNG of 640x400 (every pixel
// row doubled), the same picture a window shows. Each is made whole in memory and replaces its
// file whole or not at all (whole_file_writer.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/console_state.h"

namespace dishaim {

// Each gives nothing when the dump is written, else the line that says why it is not.
std::optional<std::string> writeTextDump(const ConsoleState& state, const std::string& path);
std::optional<std::string> writePngDump(const ConsoleState& state, const std::string& path);

// Writes an RGB image (0xRRGGBB, row by row) as a PNG; false, and why on standard error, when
// it cannot.
bool writeRgbPng(const std::string& path, const std::uint32_t* rgb, int width, int height);

}  // namespace dishaim
