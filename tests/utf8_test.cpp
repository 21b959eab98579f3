/*
 * Checks the UTF-8 decoder from two sides. A table of byte strings fixes the status, character and
 * length expected at the edges of well-formed, malformed and cut-short input. A sweep then encodes
 * each Unicode scalar value and decodes it again, so encoder and decoder must agree. The two
 * helpers only make failure messages readable.
 */
#include "console/utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace dishaim {
namespace {

// Gives two hex digits and a space per byte, so "\xC3\xA9x" becomes "C3 A9 78 " and a message can
// be streamed straight after it.
std::string hexOf(std::string_view bytes) {
    std::string text;
    for (char byte : bytes) {
        // Two digits, the space and the terminating null fill it exactly.
        char hex[4];
        // Where char is signed, 0xC3 would widen to a negative int and print as FFFFFFC3 without
        // the cast.
        std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(byte));
        text += hex;
    }
    return text;
}

const char* nameOf(Utf8Status status) {
    switch (status) {
        case Utf8Status::character:
            return "character";
        case Utf8Status::malformed:
            return "malformed";
        case Utf8Status::truncated:
            return "truncated";
    }
    return "?";
}

TEST(Utf8Decoder, TakesOnlyWellFormedSequences) {
    struct Case {
        std::string_view bytes;
        Utf8Status status;
        char32_t character;
        // For a malformed sequence, the bytes before the one that broke it, but at least 1: E2 96
        // 41 gives 2, leaving 41 to be decoded next. For a truncated one, all the bytes there are,
        // so 0 for empty input.
        std::size_t lengthBytes;
    };
    using enum Utf8Status;
    // clang-format off
    const Case cases[] = {
        // The first character only; the ends of every length.
        {"AB",               character, U'A',     1},
        {"\xC3\xA9x",        character, U'\xE9',  2},
        {"\xC2\x80",         character, 0x0080,   2},
        {"\xDF\xBF",         character, 0x07FF,   2},
        {"\xE0\xA0\x80",     character, 0x0800,   3},
        {"\xE2\x95\x90",     character, 0x2550,   3},  // a box character of the guide
        {"\xED\x9F\xBF",     character, 0xD7FF,   3},
        {"\xEE\x80\x80",     character, 0xE000,   3},
        {"\xEF\xBF\xBF",     character, 0xFFFF,   3},
        {"\xF0\x90\x80\x80", character, 0x10000,  4},
        {"\xF4\x8F\xBF\xBF", character, 0x10FFFF, 4},
        // Overlong forms.
        {"\xC0\x80",         malformed, 0,        1},
        {"\xC1\xBF",         malformed, 0,        1},
        {"\xE0\x80\x80",     malformed, 0,        1},
        {"\xE0\x9F\xBF",     malformed, 0,        1},
        {"\xF0\x80\x80\x80", malformed, 0,        1},
        {"\xF0\x8F\xBF\xBF", malformed, 0,        1},
        // Surrogates.
        {"\xED\xA0\x80",     malformed, 0,        1},
        {"\xED\xBF\xBF",     malformed, 0,        1},
        // Above U+10FFFF.
        {"\xF4\x90\x80\x80", malformed, 0,        1},
        {"\xF5\x80\x80\x80", malformed, 0,        1},
        {"\xFF",             malformed, 0,        1},
        // Continuation bytes out of place: alone, or missing inside a sequence.
        {"\x80",             malformed, 0,        1},
        {"\xBF",             malformed, 0,        1},
        {"\xC3\x41",         malformed, 0,        1},
        {"\xE2\x96\x41",     malformed, 0,        2},
        {"\xF0\x90\x80\x41", malformed, 0,        3},
        // Cut short where the sequence could still become a character.
        {"",                 truncated, 0,        0},
        {"\xC3",             truncated, 0,        1},
        {"\xE0",             truncated, 0,        1},
        {"\xE2\x96",         truncated, 0,        2},
        {"\xF0\x90\x80",     truncated, 0,        3},
        // ...but not where it no longer can.
        {"\xE0\x80",         malformed, 0,        1},
        {"\xED\xA0",         malformed, 0,        1},
        {"\xF4\x90",         malformed, 0,        1},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Utf8Decode decode = decodeUtf8(c.bytes);
        EXPECT_EQ(decode.status, c.status) << hexOf(c.bytes) << "gives " << nameOf(decode.status);
        EXPECT_EQ(decode.lengthBytes, c.lengthBytes) << hexOf(c.bytes);
        // The 0 in the other rows is only a filler and is not compared.
        if (c.status == Utf8Status::character) {
            EXPECT_EQ(decode.character, c.character) << hexOf(c.bytes);
        }
    }
}

TEST(Utf8Decoder, DecodesWhatTheEncoderWritesForEveryScalarValue) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not scalar values; the table above expects their encoded forms to be
        // malformed.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string bytes;
        appendUtf8(bytes, c);
        // Each limit is the first value needing one more byte: 0x7FF takes 2, 0x800 takes 3.
        const std::size_t expectedLength = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // ASSERT ends the sweep at the first failure, which could otherwise repeat for over a
        // million values. The cast is needed because C++20 deletes stream output of char32_t.
        ASSERT_EQ(bytes.size(), expectedLength) << std::hex << static_cast<unsigned>(c);
        const Utf8Decode decode = decodeUtf8(bytes);
        ASSERT_EQ(decode.status, Utf8Status::character) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(decode.character, c) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(decode.lengthBytes, bytes.size()) << std::hex << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace dishaim
