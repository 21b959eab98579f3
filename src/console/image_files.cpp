#include "console/image_files.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "console/errors.h"
#include "console/picture_files.h"

namespace dishaim {

namespace {

constexpr std::uint8_t kImageSignature = 253;
constexpr std::size_t kBlockBytes = 128;
constexpr std::uint32_t kDisplayMemoryStart = std::uint32_t{kDisplaySegment} * 16u;
constexpr std::uint32_t kDisplayMemoryEnd = kDisplayMemoryStart + kDisplayMemoryBytes;

// The file as a sequence of 128-byte blocks, the last one completed with zero bytes.
class BlockReader {
  public:
    BlockReader(PictureFile& file, const CallSite& site) : file_(file), site_(site) {}

    // The next byte, or nothing once the blocks have run out.
    std::optional<std::uint8_t> next() {
        if (position_ == kBlockBytes) {
            if (ended_ || !readBlock()) {
                return std::nullopt;
            }
        }
        return std::to_integer<std::uint8_t>(block_[position_++]);
    }

    // The next bytes, at most `most` and no further than the end of a block; none once the
    // blocks have run out.
    std::span<const std::byte> nextRun(std::size_t most) {
        if (position_ == kBlockBytes) {
            if (ended_ || !readBlock()) {
                return {};
            }
        }
        const std::size_t count = std::min(most, kBlockBytes - position_);
        const std::span<const std::byte> run = std::span(block_).subspan(position_, count);
        position_ += count;
        return run;
    }

  private:
    bool readBlock() {
        std::size_t filled = 0;
        while (filled < kBlockBytes) {
            const long got = file_.read(std::span(block_).subspan(filled));
            if (got < 0) {
                // What was copied before the failure stays on the screen.
                raiseError(ErrorCode::DiskMediaError, site_);
            }
            if (got == 0) {
                ended_ = true;
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        if (filled == 0) {
            return false;
        }
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(filled), block_.end(), std::byte{0});
        position_ = 0;
        return true;
    }

    PictureFile& file_;
    const CallSite& site_;
    std::array<std::byte, kBlockBytes> block_ = {};
    std::size_t position_ = kBlockBytes;
    bool ended_ = false;
};

// Bytes for consecutive addresses from `address` on. Only display memory is ever written: a byte
// whose address lies anywhere else is dropped.
void copyToDisplay(Console& console, std::uint32_t address, std::span<const std::byte> bytes) {
    const std::uint32_t first = std::max(address, kDisplayMemoryStart);
    const std::uint32_t end = std::min<std::uint32_t>(
        address + static_cast<std::uint32_t>(bytes.size()), kDisplayMemoryEnd);
    if (first >= end) {
        return;
    }
    std::memcpy(console.state.displayMemory.data() + (first - kDisplayMemoryStart),
                bytes.data() + (first - address), end - first);
}

std::uint16_t readWord(BlockReader& reader) {
    // The header lies inside the first block, which the zero bytes complete.
    const std::uint8_t low = reader.next().value_or(0);
    const std::uint8_t high = reader.next().value_or(0);
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::unique_ptr<PictureFile> openImage(Console& console, const std::string& name,
                                       const CallSite& site) {
    OpenResult opened = console.files.open(name);
    switch (opened.status) {
        case OpenStatus::opened:
            if (opened.file) {
                return std::move(opened.file);
            }
            break;
        case OpenStatus::notFound:
            raiseError(ErrorCode::FileNotFound, site);
        case OpenStatus::notReady:
            raiseError(ErrorCode::DiskNotReady, site);
        case OpenStatus::failed:
            break;
    }
    raiseError(ErrorCode::DiskMediaError, site);
}

// Loads one file. With `offset` given the data go to the selected segment at that offset;
// without it, to the address stored in the file.
void load(Console& console, const std::string& name, std::optional<std::uint16_t> offset,
          const CallSite& site) {
    // The file is a local: every report below unwinds through its destructor, which closes it
    // before the report is written.
    const std::unique_ptr<PictureFile> file = openImage(console, name, site);
    BlockReader reader(*file, site);

    if (reader.next() != kImageSignature) {
        raiseError(ErrorCode::BadFileMode, site);
    }
    const std::uint16_t storedSegment = readWord(reader);
    const std::uint16_t storedOffset = readWord(reader);
    const std::uint16_t dataLength = readWord(reader);

    const std::uint16_t segment = offset ? console.state.loadSegment : storedSegment;
    const std::uint16_t firstOffset = offset ? *offset : storedOffset;

    std::uint32_t copied = 0;
    while (copied < dataLength) {
        std::span<const std::byte> run = reader.nextRun(dataLength - copied);
        if (run.empty()) {
            raiseError(ErrorCode::InputPastEnd, site);
        }
        while (!run.empty()) {
            // Offsets wrap within the segment: a piece goes up to the segment's end at most.
            const std::uint32_t targetOffset = (firstOffset + copied) & 0xFFFFu;
            const std::size_t piece = std::min<std::size_t>(run.size(), 0x10000u - targetOffset);
            copyToDisplay(console, std::uint32_t{segment} * 16u + targetOffset, run.first(piece));
            run = run.subspan(piece);
            copied += static_cast<std::uint32_t>(piece);
        }
    }
}

}  // namespace

void setLoadSegment(Console& console, std::uint16_t segment) {
    console.state.loadSegment = segment;
}

void loadImageAt(Console& console, const std::string& name, std::uint16_t offset,
                 const CallSite& site) {
    load(console, name, offset, site);
}

void loadImage(Console& console, const std::string& name, const CallSite& site) {
    load(console, name, std::nullopt, site);
}

}  // namespace dishaim
