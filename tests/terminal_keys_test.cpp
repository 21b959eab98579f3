// The terminal's key sequences as PC keys: the forms of xterm, VT, rxvt and the Linux console,
// Alt as an ESC prefix, the lone Escape, and sequences split across reads.
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/key_codes.h"

namespace dishaim {
namespace {

struct KeyCase {
    std::string_view bytes;
    std::size_t consumed = 0;
    std::optional<KeyPress> key;
};

std::string describe(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x1b) {
            text += "ESC ";
        } else if (byte < 0x20 || byte >= 0x7f) {
            text += "\\x" + std::to_string(byte) + " ";
        } else {
            text += c;
            text += ' ';
        }
    }
    return text;
}

constexpr KeyPress ext(std::uint8_t scanCode) {
    return KeyPress{0, scanCode};
}
constexpr KeyPress chr(std::uint8_t code) {
    return KeyPress{code, 0};
}

void expectDecodes(const KeyCase& c, bool moreMayFollow) {
    const KeyDecode decode = decodeKey(c.bytes, moreMayFollow);
    EXPECT_EQ(decode.consumedBytes, c.consumed) << describe(c.bytes);
    ASSERT_EQ(decode.key.has_value(), c.key.has_value()) << describe(c.bytes);
    if (c.key) {
        EXPECT_EQ(decode.key->code, c.key->code) << describe(c.bytes);
        EXPECT_EQ(decode.key->scanCode, c.key->scanCode) << describe(c.bytes);
    }
}

TEST(TerminalKeys, EscapeSequencesOfTheCommonTerminalsGiveThePcKeys) {
    // clang-format off
    const KeyCase cases[] = {
        // Arrows: normal and application cursor mode; Shift and Alt leave them plain.
        {"\x1b[A",     3, ext(72)},
        {"\x1b[B",     3, ext(80)},
        {"\x1b[C",     3, ext(77)},
        {"\x1b[D",     3, ext(75)},
        {"\x1bOA",     3, ext(72)},
        {"\x1bOD",     3, ext(75)},
        {"\x1b[1;2A",  6, ext(72)},
        {"\x1b[1;3C",  6, ext(77)},
        // Ctrl+Left and Ctrl+Right (xterm, rxvt); Ctrl+Up gives no key, as on the PC.
        {"\x1b[1;5D",  6, ext(115)},
        {"\x1b[1;5C",  6, ext(116)},
        {"\x1bOd",     3, ext(115)},
        {"\x1bOc",     3, ext(116)},
        {"\x1b[1;5A",  6, std::nullopt},
        // Home and End in every form, with Ctrl.
        {"\x1b[H",     3, ext(71)},
        {"\x1bOH",     3, ext(71)},
        {"\x1b[1~",    4, ext(71)},
        {"\x1b[7~",    4, ext(71)},
        {"\x1b[F",     3, ext(79)},
        {"\x1bOF",     3, ext(79)},
        {"\x1b[4~",    4, ext(79)},
        {"\x1b[8~",    4, ext(79)},
        {"\x1b[1;5H",  6, ext(119)},
        {"\x1b[7^",    4, ext(119)},
        {"\x1b[1;5F",  6, ext(117)},
        {"\x1b[8^",    4, ext(117)},
        {"\x1b[4;5~",  6, ext(117)},
        // Ins, Del, PgUp, PgDn, Ctrl+PgDn, Ctrl+PgUp.
        {"\x1b[2~",    4, ext(82)},
        {"\x1b[3~",    4, ext(83)},
        {"\x1b[5~",    4, ext(73)},
        {"\x1b[6~",    4, ext(81)},
        {"\x1b[6;5~",  6, ext(118)},
        {"\x1b[6^",    4, ext(118)},
        {"\x1b[5;5~",  6, ext(132)},
        // F1-F10: SS3 and CSI forms, the Linux console's, and the PC's Shift/Ctrl/Alt forms.
        {"\x1bOP",     3, ext(59)},
        {"\x1bOS",     3, ext(62)},
        {"\x1b[11~",   5, ext(59)},
        {"\x1b[15~",   5, ext(63)},
        {"\x1b[17~",   5, ext(64)},
        {"\x1b[21~",   5, ext(68)},
        {"\x1b[[A",    4, ext(59)},
        {"\x1b[[E",    4, ext(63)},
        {"\x1b[1;2P",  6, ext(84)},
        {"\x1b[15;5~", 7, ext(98)},
        {"\x1b[21;3~", 7, ext(113)},
        // F11 and F12 have no key here; unknown sequences are swallowed whole.
        {"\x1b[23~",   5, std::nullopt},
        {"\x1b[200~",  6, std::nullopt},
        {"\x1b[?1;2c", 7, std::nullopt},
        // Shift+Tab, the keypad in application mode.
        {"\x1b[Z",     3, ext(15)},
        {"\x1bOM",     3, chr(13)},
        {"\x1bOq",     3, chr('1')},
        {"\x1bOy",     3, chr('9')},
        {"\x1bOk",     3, chr('+')},
        // Alt as an ESC prefix: letters give their key's scan code, digits 120-129.
        {"\x1bu",      2, ext(22)},
        {"\x1bU",      2, ext(22)},
        {"\x1bm",      2, ext(50)},
        {"\x1b" "1",   2, ext(120)},
        {"\x1b" "0",   2, ext(129)},
        // ESC before anything else is the Escape key alone.
        {"\x1b\x1b[A", 1, chr(27)},
        {"\x1b ",      1, chr(27)},
    };
    // clang-format on
    for (const KeyCase& c : cases) expectDecodes(c, true);
}

TEST(TerminalKeys, PlainBytesAreTheirCodesWithTheTerminalsOwnBackspace) {
    // clang-format off
    const KeyCase cases[] = {
        {"a",                       1, chr('a')},
        {"H",                       1, chr('H')},
        {"\x03",                    1, chr(3)},        // Ctrl+C is a key, code 3
        {"\x16",                    1, chr(22)},       // Ctrl+V
        {"\r",                      1, chr(13)},  // Enter (no CR to LF translation in raw mode)
        {"\t",                      1, chr(9)},
        {"\x7f",                    1, chr(8)},        // the Backspace key sends DEL
        {"\x08",                    1, chr(8)},        // Ctrl+H
        {std::string_view("\0", 1), 1, ext(3)},        // Ctrl+Space / Ctrl+@ as on the PC
        // UTF-8 above ASCII: code page 437 when the set has the character, else nothing.
        {"\xc3\xa9",                2, chr(130)},      // é
        {"\xc3\x87",                2, chr(128)},      // Ç
        {"\xe2\x96\x91",            3, chr(176)},      // ░
        {"\xe2\x82\xac",            3, std::nullopt},  // € is not in the set
        {"\xff",                    1, std::nullopt},
        // é in an overlong form: refused a byte at a time
        {"\xe0\x83\xa9",            1, std::nullopt},
    };
    // clang-format on
    for (const KeyCase& c : cases) expectDecodes(c, true);
}

TEST(TerminalKeys, UnfinishedSequencesWaitUntilTheInputIsQuiet) {
    const std::string_view unfinished[] = {"\x1b",   "\x1b[", "\x1b[1;5", "\x1bO",
                                           "\x1b[[", "\xc3",  "\xe2\x96"};
    for (std::string_view bytes : unfinished) {
        const KeyDecode waiting = decodeKey(bytes, true);
        EXPECT_EQ(waiting.consumedBytes, 0u) << describe(bytes);
        EXPECT_FALSE(waiting.key) << describe(bytes);
        // Once nothing more comes, a leading ESC is the Escape key; the rest are keys of their own.
        const KeyDecode quiet = decodeKey(bytes, false);
        EXPECT_GT(quiet.consumedBytes, 0u) << describe(bytes);
        if (bytes[0] == '\x1b') {
            EXPECT_EQ(quiet.consumedBytes, 1u) << describe(bytes);
            ASSERT_TRUE(quiet.key) << describe(bytes);
            EXPECT_EQ(quiet.key->code, 27) << describe(bytes);
        }
    }
}

TEST(TerminalKeys, TheDecoderJoinsSequencesSplitAcrossReads) {
    KeyDecoder decoder;
    decoder.feed("a\x1b[");
    std::optional<KeyPress> key = decoder.next(false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->code, 'a');
    EXPECT_FALSE(decoder.next(false));
    EXPECT_TRUE(decoder.waitingForMore());
    decoder.feed("1;5D\x1bOP\r");
    const std::uint8_t scanCodes[] = {115, 59};
    for (std::uint8_t scanCode : scanCodes) {
        key = decoder.next(false);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->code, 0);
        EXPECT_EQ(key->scanCode, scanCode);
    }
    key = decoder.next(false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->code, 13);
    EXPECT_FALSE(decoder.waitingForMore());
}

TEST(TerminalKeys, ALoneEscapeIsTheKeyOnceTheInputIsQuiet) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_FALSE(decoder.next(false));
    EXPECT_TRUE(decoder.waitingForMore());
    const std::optional<KeyPress> key = decoder.next(true);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->code, 27);
    EXPECT_FALSE(decoder.waitingForMore());

    // Escape typed twice in a row: two Escape keys, not one Alt key.
    decoder.feed("\x1b\x1b");
    for (int i = 0; i < 2; ++i) {
        const std::optional<KeyPress> escape = decoder.next(i == 1);
        ASSERT_TRUE(escape) << i;
        EXPECT_EQ(escape->code, 27) << i;
    }
}

}  // namespace
}  // namespace dishaim
