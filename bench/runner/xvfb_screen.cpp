/*
 * Maps the screen file once and works out from its header where the pixels start, how long a row
 * is and which bits carry colour. After that a look at the screen is plain memory reads, with no
 * system call. The mapping is shared, so later drawing shows through it, and it lasts as long as
 * the object.
 */
#include "runner/xvfb_screen.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace dishaim::bench {

namespace {

// The fields of the XWD header that place the pixels, in the order the file holds them (each a
// big-endian 32-bit word).
enum XwdField : std::size_t {
    // The values count 32-bit words, not bytes: kWidth = 4 is found at byte 16.
    kHeaderBytes = 0,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerRow = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColourCount = 19,
    kFieldCount = 25,
};
constexpr std::size_t kColourEntryBytes = 12;

std::uint32_t bigEndianWord(const std::uint8_t* bytes, std::size_t index) {
    const std::uint8_t* word = bytes + 4 * index;
    return static_cast<std::uint32_t>(word[0]) << 24 | static_cast<std::uint32_t>(word[1]) << 16 |
           static_cast<std::uint32_t>(word[2]) << 8 | word[3];
}

}  // namespace

XvfbScreen::XvfbScreen(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw std::runtime_error("cannot open the Xvfb screen " + path);
    struct stat status {};
    // All 25 header words, 100 bytes, must be present before any is read.
    if (::fstat(fd, &status) != 0 || status.st_size < static_cast<off_t>(4 * kFieldCount)) {
        ::close(fd);
        throw std::runtime_error("the Xvfb screen " + path + " is too short");
    }
    mappingBytes_ = static_cast<std::size_t>(status.st_size);
    mapping_ = ::mmap(nullptr, mappingBytes_, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::runtime_error("cannot map the Xvfb screen " + path);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(mapping_);
    if (bigEndianWord(bytes, kBitsPerPixel) != 32) {
        throw std::runtime_error("the Xvfb screen " + path + " is not 32 bits a pixel");
    }
    widthPx_ = static_cast<int>(bigEndianWord(bytes, kWidth));
    heightPx_ = static_cast<int>(bigEndianWord(bytes, kHeight));
    bytesPerRow_ = bigEndianWord(bytes, kBytesPerRow);
    // The colour map lies between header and pixels: a 160-byte header and 256 entries put the
    // first pixel at 160 + 256 * 12 = 3232.
    const std::size_t start =
        bigEndianWord(bytes, kHeaderBytes) + bigEndianWord(bytes, kColourCount) * kColourEntryBytes;
    if (start + bytesPerRow_ * static_cast<std::size_t>(heightPx_) > mappingBytes_) {
        throw std::runtime_error("the Xvfb screen " + path + " is shorter than its pixels");
    }
    pixels_ = bytes + start;
    // The masks are numbers; a pixel read in this (little-endian) machine's order has its bytes
    // swapped when the server stores them most significant first, and so must the mask.
    colourMask_ = bigEndianWord(bytes, kRedMask) | bigEndianWord(bytes, kGreenMask) |
                  bigEndianWord(bytes, kBlueMask);
    // For example, 0x00FFFFFF becomes 0xFFFFFF00, which saves swapping each pixel during a scan.
    if (bigEndianWord(bytes, kByteOrder) != 0) colourMask_ = __builtin_bswap32(colourMask_);
}

XvfbScreen::~XvfbScreen() {
    if (mapping_ != nullptr) ::munmap(mapping_, mappingBytes_);
}

bool XvfbScreen::anyLit(int columnStep, int rowStep) const {
    for (int y = 0; y < heightPx_; y += rowStep) {
        // Rows are stepped by the stored row length, since it may include padding beyond the
        // width.
        const std::uint8_t* row = pixels_ + bytesPerRow_ * static_cast<std::size_t>(y);
        for (int x = 0; x < widthPx_; x += columnStep) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + 4 * static_cast<std::size_t>(x), sizeof pixel);
            // Bits outside the three masks are ignored, so a filled unused byte does not make a
            // black pixel count as lit.
            if ((pixel & colourMask_) != 0) return true;
        }
    }
    return false;
}

}  // namespace dishaim::bench
