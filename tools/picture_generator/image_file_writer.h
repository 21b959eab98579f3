// Screen image files as the program loads them: the signature 253, the stored segment, the stored
// offset and the data length (each two bytes, low byte first), then the data, here the whole of
// display memory from offset 0 (16,384 bytes), saved from B800:0000. A plain PBM of the same
// pixels serves as a preview.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console_state.h"

namespace dishaim::pictures {

// The bytes of a screen image file holding all of display memory.
std::vector<std::uint8_t> imageFileBytes(const ConsoleState& state);

// The screen's pixels as a binary PBM (P4) image, 640x200, 1 = lit.
std::vector<std::uint8_t> previewPbmBytes(const ConsoleState& state);

// Writes the bytes to `path`; false when the file cannot be written.
bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace dishaim::pictures
