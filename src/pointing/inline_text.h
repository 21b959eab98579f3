// A short text held inside the table entry it belongs to, for the generated name tables: a table of
// these is plain bytes in read-only data, with no pointer for the dynamic loader to relocate and
// nothing to construct when the program starts. It reads as a std::string_view.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dishaim::pointing {

template <std::size_t Capacity>
class InlineText {
    static_assert(Capacity <= UINT8_MAX);

  public:
    // From a string literal, at compile time only.
    template <std::size_t LiteralSize>
    consteval InlineText(const char (&text)[LiteralSize])
        : size_(static_cast<std::uint8_t>(LiteralSize - 1)) {
        static_assert(LiteralSize - 1 <= Capacity,
                      "a text longer than its table's field: widen the field in the header");
        for (std::size_t i = 0; i + 1 < LiteralSize; ++i) chars_[i] = text[i];
    }

    constexpr std::string_view view() const { return {chars_.data(), size_}; }
    constexpr operator std::string_view() const { return view(); }
    friend constexpr bool operator==(const InlineText& text, std::string_view other) {
        return text.view() == other;
    }

  private:
    std::array<char, Capacity> chars_ = {};
    std::uint8_t size_ = 0;
};

}  // namespace dishaim::pointing
