#include <gtest/gtest.h>

#include "console/line_conversion.h"

namespace dishaim {
namespace {

TEST(TextLine, ReadsOneTextItem) {
    // clang-format off
    const struct {
        const char* line;
        bool valid;
        const char* text;
    } cases[] = {
        {"",             true,  ""},
        {"   ",          true,  ""},
        {"\t\n ",        true,  ""},
        {"W",            true,  "W"},
        {" e ",          true,  "e"},
        {"\tW",          true,  "W"},
        {"West coast  ", true,  "West coast"},
        {"W \t ",        true,  "W \t"},  // only spaces are taken off the end
        // a quote inside an unquoted text is a character like any other
        {"a\"b",         true,  "a\"b"},
        {"\"A, B\"",     true,  "A, B"},
        {"  \" x \"  ",  true,  " x "},
        {"\"abc",        true,  "abc"},   // no closing quote: to the end of the line
        {"\"\"",         true,  ""},
        {"\"abc\" \t",   true,  "abc"},
        {"\"abc\"d",     false, ""},
        {"\"abc\" ,",    false, ""},
        {"E,W",          false, ""},
        {"E,",           false, ""},
        {",",            false, ""},
        {" ,E",          false, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        const TextReading reading = readTextLine(c.line);
        EXPECT_EQ(reading.outcome == LineConversion::value, c.valid) << '[' << c.line << ']';
        if (c.valid) {
            EXPECT_EQ(reading.value, c.text) << '[' << c.line << ']';
        }
    }
}

}  // namespace
}  // namespace dishaim
