/*
 * Serialises a console's display memory in two forms, a loadable screen image and a PBM preview,
 * and writes either to disk. The image keeps the memory's own layout, while the preview reorders
 * it into rows from top to bottom.
 */
#include "image_file_writer.h"

#include <fstream>
#include <string_view>

#include "console/graphics.h"

namespace dishaim::pictures {

namespace {

constexpr std::uint8_t kSignature = 253;

// Keeps the low 16 bits only, so the data length must stay below 65,536: 16,384 (0x4000) becomes
// the bytes 00 40.
void appendWord(std::vector<std::uint8_t>& bytes, unsigned word) {
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFFu));
    bytes.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFFu));
}

}  // namespace

std::vector<std::uint8_t> imageFileBytes(const ConsoleState& state) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(7 + state.displayMemory.size());
    bytes.push_back(kSignature);
    appendWord(bytes, kDisplaySegment);
    appendWord(bytes, 0);
    appendWord(bytes, static_cast<unsigned>(state.displayMemory.size()));
    bytes.insert(bytes.end(), state.displayMemory.begin(), state.displayMemory.end());
    return bytes;
}

std::vector<std::uint8_t> previewPbmBytes(const ConsoleState& state) {
    constexpr std::string_view kHeader = "P4\n640 200\n";
    std::vector<std::uint8_t> bytes(kHeader.begin(), kHeader.end());
    for (int y = 0; y < kScreenHeightPx; ++y) {
        for (int xByte = 0; xByte < kScreenWidthPx / 8; ++xByte) {
            // Each byte carries eight pixels and is copied unchanged. Going through
            // pixelByteOffset puts the rows in picture order whatever their order in memory; 80
            // bytes a row need no padding.
            bytes.push_back(
                state.displayMemory[static_cast<std::size_t>(pixelByteOffset(xByte * 8, y))]);
        }
    }
    return bytes;
}

bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps bytes equal to a newline from being translated on platforms that do so; an
    // existing file is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace dishaim::pictures
