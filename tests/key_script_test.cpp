#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

namespace dishaim {
namespace {

TEST(KeyScript, CharactersAndNamedKeys) {
    const struct {
        const char* script;
        bool isBreak;
        int code;
        int scanCode;
    } cases[] = {
        {           "a", false, 'a',   0},
        {           " ", false, ' ',   0},
        {     "<enter>", false,  13,   0},
        {       "<esc>", false,  27,   0},
        {      "<bksp>", false,   8,   0},
        {       "<tab>", false,   9,   0},
        {        "<lt>", false, '<',   0},
        {        "<up>", false,   0,  72},
        {      "<down>", false,   0,  80},
        {      "<left>", false,   0,  75},
        {     "<right>", false,   0,  77},
        {      "<home>", false,   0,  71},
        {       "<end>", false,   0,  79},
        {      "<pgup>", false,   0,  73},
        {      "<pgdn>", false,   0,  81},
        {       "<ins>", false,   0,  82},
        {       "<del>", false,   0,  83},
        {        "<f1>", false,   0,  59},
        {       "<f10>", false,   0,  68},
        {    "<ctrl-a>", false,   1,   0},
        {    "<ctrl-v>", false,  22,   0},
        {    "<ctrl-z>", false,  26,   0},
        {     "<alt-u>", false,   0,  22},
        {     "<alt-m>", false,   0,  50},
        { "<ctrl-left>", false,   0, 115},
        {"<ctrl-right>", false,   0, 116},
        {  "<ctrl-end>", false,   0, 117},
        { "<ctrl-pgdn>", false,   0, 118},
        { "<ctrl-home>", false,   0, 119},
        {     "<break>",  true,   0,   0},
    };
    for (const auto& c : cases) {
        const KeyScriptParse parse = parseKeyScript(c.script);
        ASSERT_TRUE(parse.error.empty()) << c.script << ": " << parse.error;
        ASSERT_EQ(parse.events.size(), 1u) << c.script;
        EXPECT_EQ(parse.events[0].isBreak, c.isBreak) << c.script;
        EXPECT_EQ(parse.events[0].key.code, c.code) << c.script;
        EXPECT_EQ(parse.events[0].key.scanCode, c.scanCode) << c.script;
    }
}

TEST(KeyScript, KeepsTypingOrder) {
    const KeyScriptParse parse = parseKeyScript("99<enter>W");
    ASSERT_EQ(parse.events.size(), 4u);
    EXPECT_EQ(parse.events[0].key.code, '9');
    EXPECT_EQ(parse.events[2].key.code, 13);
    EXPECT_EQ(parse.events[3].key.code, 'W');
}

TEST(KeyScript, UnknownOrUnclosedNamesAreErrors) {
    for (const char* script : {"<nope>", "<f11>", "<f0>", "<ctrl-1>", "<alt-", "<enter", "<>"}) {
        EXPECT_FALSE(parseKeyScript(script).error.empty()) << script;
    }
}

}  // namespace
}  // namespace dishaim
