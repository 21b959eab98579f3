/*
 * Serves picture files out of memory: `open` looks the exact name up in the store and hands out a
 * reader that starts at the first byte. Each reader has its own position but only borrows the
 * bytes.
 */
#include "platform/web/page_pictures.h"

#include <algorithm>
#include <span>

namespace dishaim {

namespace {

class MemoryPictureFile : public PictureFile {
  public:
    explicit MemoryPictureFile(std::span<const std::byte> bytes) : bytes_(bytes) {}

    long read(std::span<std::byte> buffer) override {
        // With 10 bytes stored, 8 read and a buffer of 4, this gives 2, then 0 at the end.
        // `position_` never passes the size, so the subtraction cannot wrap.
        const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
        position_ += count;
        return static_cast<long>(count);
    }

  private:
    std::span<const std::byte> bytes_;
    std::size_t position_ = 0;
};

}  // namespace

OpenResult PagePictureFiles::open(const std::string& name) {
    const auto found = store_.find(name);
    if (found == store_.end()) return {OpenStatus::notFound, nullptr};
    return {OpenStatus::opened, std::make_unique<MemoryPictureFile>(found->second)};
}

}  // namespace dishaim
