/*
 * Feeds key scripts to the parser and checks the typed events it returns. Plain characters stand
 * for themselves and names in angle brackets for special keys, the break key or an idle pass. The
 * tests cover single items, the order of a longer script, and malformed names, which come back as
 * a non-empty error text in the result.
 */
#include "platform/command_line/key_script.h"

#include <gtest/gtest.h>

namespace dishaim {
namespace {

// A key carries either a character code or, with code 0, a scan code. Ctrl with a letter gives the
// letter's place in the alphabet, so ctrl-v is code 22; alt-u is also 22, but as a scan code.
// Function keys count up from 59, which puts f10 at 68.
TEST(KeyScript, CharactersAndNamedKeys) {
    // clang-format off
    const struct {
        const char* script;
        TypedKind kind;
        int code;
        int scanCode;
    } cases[] = {
        {"a",            TypedKind::key,      'a',   0},
        {" ",            TypedKind::key,      ' ',   0},
        {"<enter>",      TypedKind::key,       13,   0},
        {"<esc>",        TypedKind::key,       27,   0},
        {"<bksp>",       TypedKind::key,        8,   0},
        {"<tab>",        TypedKind::key,        9,   0},
        {"<lt>",         TypedKind::key,      '<',   0},
        {"<up>",         TypedKind::key,        0,  72},
        {"<down>",       TypedKind::key,        0,  80},
        {"<left>",       TypedKind::key,        0,  75},
        {"<right>",      TypedKind::key,        0,  77},
        {"<home>",       TypedKind::key,        0,  71},
        {"<end>",        TypedKind::key,        0,  79},
        {"<pgup>",       TypedKind::key,        0,  73},
        {"<pgdn>",       TypedKind::key,        0,  81},
        {"<ins>",        TypedKind::key,        0,  82},
        {"<del>",        TypedKind::key,        0,  83},
        {"<f1>",         TypedKind::key,        0,  59},
        {"<f10>",        TypedKind::key,        0,  68},
        {"<ctrl-a>",     TypedKind::key,        1,   0},
        {"<ctrl-v>",     TypedKind::key,       22,   0},
        {"<ctrl-z>",     TypedKind::key,       26,   0},
        {"<alt-u>",      TypedKind::key,        0,  22},
        {"<alt-m>",      TypedKind::key,        0,  50},
        {"<ctrl-left>",  TypedKind::key,        0, 115},
        {"<ctrl-right>", TypedKind::key,        0, 116},
        {"<ctrl-end>",   TypedKind::key,        0, 117},
        {"<ctrl-pgdn>",  TypedKind::key,        0, 118},
        {"<ctrl-home>",  TypedKind::key,        0, 119},
        {"<break>",      TypedKind::breakKey,   0,   0},
        {"<idle>",       TypedKind::idle,       0,   0},
    };
    // clang-format on
    for (const auto& c : cases) {
        const KeyScriptParse parse = parseKeyScript(c.script);
        ASSERT_TRUE(parse.error.empty()) << c.script << ": " << parse.error;
        // Must hold before events[0] is read. Being an ASSERT, it ends the test at the first bad
        // case.
        ASSERT_EQ(parse.events.size(), 1u) << c.script;
        EXPECT_EQ(parse.events[0].kind, c.kind) << c.script;
        EXPECT_EQ(parse.events[0].key.code, c.code) << c.script;
        EXPECT_EQ(parse.events[0].key.scanCode, c.scanCode) << c.script;
    }
}

TEST(KeyScript, KeepsTypingOrder) {
    const KeyScriptParse parse = parseKeyScript("99<enter><idle>W<break><idle><idle>");
    // Two nines, enter, idle, W, break and two idles make 8: neighbouring equal items are not
    // merged.
    ASSERT_EQ(parse.events.size(), 8u);
    EXPECT_EQ(parse.events[0].key.code, '9');
    EXPECT_EQ(parse.events[2].key.code, 13);
    EXPECT_EQ(parse.events[3].kind, TypedKind::idle);
    EXPECT_EQ(parse.events[4].key.code, 'W');
    EXPECT_EQ(parse.events[5].kind, TypedKind::breakKey);
    EXPECT_EQ(parse.events[6].kind, TypedKind::idle);
    EXPECT_EQ(parse.events[7].kind, TypedKind::idle);
}

TEST(KeyScript, UnknownOrUnclosedNamesAreErrors) {
    // Covers numbers just outside f1 to f10, ctrl with a digit, an empty name, names without a
    // closing bracket, and a capital letter, as names are case-sensitive. Only the presence of an
    // error is checked, not its wording.
    for (const char* script :
         {"<nope>", "<f11>", "<f0>", "<ctrl-1>", "<alt-", "<enter", "<>", "<idle", "<Idle>"}) {
        EXPECT_FALSE(parseKeyScript(script).error.empty()) << script;
    }
}

}  // namespace
}  // namespace dishaim
