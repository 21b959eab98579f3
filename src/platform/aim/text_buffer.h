// A text written at its end piece by piece, as `dishaim aim` writes its rows: room is made ahead
// for a piece (or for a number's longest text) and the piece copied straight in, so that each of
// a row's hundreds of pieces costs a comparison and a copy. Cleared, it keeps its room for the
// rows after.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace dishaim {

class TextBuffer {
  public:
    explicit TextBuffer(std::size_t capacity = kFirstCapacity) { grow(capacity); }

    // Room for `bytes` more at the end: where to write them. `commit` then takes the end of what
    // was written there.
    char* room(std::size_t bytes) {
        if (capacity_ - size_ < bytes) grow(bytes);
        return data_.get() + size_;
    }
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    void append(std::string_view text) {
        char* at = room(text.size());
        std::memcpy(at, text.data(), text.size());
        size_ += text.size();
    }
    TextBuffer& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    TextBuffer& operator+=(char c) {
        *room(1) = c;
        ++size_;
        return *this;
    }

    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    // Back to its first `size` bytes (no more than it holds); the room stays.
    void truncate(std::size_t size) { size_ = std::min(size, size_); }
    void clear() { size_ = 0; }

  private:
    static constexpr std::size_t kFirstCapacity = 4096;

    // At least `bytes` more room, the text kept; at least doubling, so a long text is copied
    // a few times in all.
    void grow(std::size_t bytes) {
        const std::size_t capacity = std::max({capacity_ * 2, size_ + bytes, std::size_t{16}});
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace dishaim
