#include "console/utf8.h"

#include <cstdint>

namespace dishaim {

namespace {

// What a lead byte starts: the sequence's length, the value bits it carries, and the range its
// second byte must fall in (narrower than 80-BF where the shortest form, the surrogates or the
// end of the code space would be crossed).
struct LeadByte {
    std::size_t length = 0;  // 0: the byte starts no sequence
    char32_t bits = 0;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
};

LeadByte leadByte(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu};
    if (lead == 0xE0) return {3, lead & 0x0Fu, 0xA0, 0xBF};
    if (lead == 0xED) return {3, lead & 0x0Fu, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, lead & 0x0Fu};
    if (lead == 0xF0) return {4, lead & 0x07u, 0x90, 0xBF};
    if (lead == 0xF4) return {4, lead & 0x07u, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, lead & 0x07u};
    return {};
}

}  // namespace

Utf8Decode decodeUtf8(std::string_view bytes) {
    if (bytes.empty()) return {Utf8Status::truncated, 0, 0};
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (lead < 0x80) return {Utf8Status::character, lead, 1};
    const LeadByte start = leadByte(lead);
    if (start.length == 0) return {Utf8Status::malformed, 0, 1};
    char32_t value = start.bits;
    for (std::size_t i = 1; i < start.length; ++i) {
        if (i == bytes.size()) return {Utf8Status::truncated, 0, i};
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        const std::uint8_t low = i == 1 ? start.secondLow : std::uint8_t{0x80};
        const std::uint8_t high = i == 1 ? start.secondHigh : std::uint8_t{0xBF};
        if (byte < low || byte > high) return {Utf8Status::malformed, 0, i};
        value = (value << 6) | (byte & 0x3Fu);
    }
    return {Utf8Status::character, value, start.length};
}

void appendUtf8(std::string& out, char32_t character) {
    const auto c = static_cast<std::uint32_t>(character);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace dishaim
