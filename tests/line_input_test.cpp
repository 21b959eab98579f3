#include "console/line_input.h"

#include <gtest/gtest.h>

#include "console/errors.h"
#include "console/text_output.h"
#include "support/editor_platform.h"
#include "support/screen_rows.h"

namespace dishaim {
namespace {

using testing::EditorConsole;
using testing::rowText;

TEST(InputNumber, TypedDigitsWithSpacesRead101) {
    EditorConsole t;
    t.console.state.cursorRow = 3;
    writeText(t.console, "DEGREES");
    t.platform.typeScript("1 0 1<enter>");
    EXPECT_EQ(inputNumber(t.console, ""), 101.0f);
    EXPECT_EQ(rowText(t.console.state, 3), "DEGREES? 1 0 1");
    EXPECT_EQ(t.console.state.cursorRow, 4);
    EXPECT_EQ(t.console.state.cursorColumn, 1);
    EXPECT_TRUE(t.platform.keys.empty());
}

TEST(InputNumber, InvalidAndOverflowingLinesAreAskedAgain) {
    const struct {
        const char* script;
        float value;
        std::vector<std::string> rows;  // from row 3 on
    } cases[] = {
        {          "ABC<enter>7<enter>",7.0f,                     {"DEGREES? ABC", "?Redo from start", "? 7", ""}                                                 },
        {          "1E39<enter><enter>",    0.0f,                   {"DEGREES? 1E39", "Overflow", "?Redo from start", "?", ""}},
        {     "&H10000<enter>-2<enter>",
         -2.0f,
         {"DEGREES? &H10000", "Overflow", "?Redo from start", "? -2", ""}                                                     },
        {"1,2<enter>5,<enter>99<enter>",
         99.0f, {"DEGREES? 1,2", "?Redo from start", "? 5,", "?Redo from start", "? 99", ""}                                  },
        {                     "<enter>",    0.0f,                                                             {"DEGREES?", ""}},
        {              "-12.5e1<enter>", -125.0f,                                                     {"DEGREES? -12.5e1", ""}},
    };
    for (const auto& c : cases) {
        EditorConsole t;
        t.console.state.cursorRow = 3;
        writeText(t.console, "DEGREES");
        t.platform.typeScript(c.script);
        EXPECT_EQ(inputNumber(t.console, ""), c.value) << c.script;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rowText(t.console.state, 3 + static_cast<int>(i)), c.rows[i])
                << c.script << " row " << 3 + i;
        }
        EXPECT_EQ(t.console.state.cursorRow, 2 + static_cast<int>(c.rows.size())) << c.script;
        EXPECT_EQ(t.console.state.cursorColumn, 1) << c.script;
    }
}

TEST(InputNumber, PromptComesAgainWithEveryNewLine) {
    EditorConsole t;
    t.platform.typeScript("x<enter>4<enter>");
    EXPECT_EQ(inputNumber(t.console, "N"), 4.0f);
    EXPECT_EQ(rowText(t.console.state, 1), "N? x");
    EXPECT_EQ(rowText(t.console.state, 2), "?Redo from start");
    EXPECT_EQ(rowText(t.console.state, 3), "N? 4");
}

TEST(InputText, ReadsTextsAndAsksAgainAfterAComma) {
    const struct {
        const char* script;
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {        " e <enter>",     "e",                             {"(E)AST OR (W)EST?  e", ""}},
        {"E,W<enter>W<enter>",     "W", {"(E)AST OR (W)EST? E,W", "?Redo from start", "? W", ""}},
        {  "\"a, b \"<enter>", "a, b ",                      {"(E)AST OR (W)EST? \"a, b \"", ""}},
        {           "<enter>",      "",                                {"(E)AST OR (W)EST?", ""}},
    };
    for (const auto& c : cases) {
        EditorConsole t;
        t.console.state.cursorRow = 10;
        writeText(t.console, "(E)AST OR (W)EST");
        t.platform.typeScript(c.script);
        EXPECT_EQ(inputText(t.console, ""), c.text) << c.script;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rowText(t.console.state, 10 + static_cast<int>(i)), c.rows[i])
                << c.script << " row " << 10 + i;
        }
    }
}

TEST(InputNumber, RedoAtTheBottomScrollsTheScreen) {
    EditorConsole t;
    t.console.state.cursorRow = 24;
    t.platform.typeScript("A<enter>3<enter>");
    EXPECT_EQ(inputNumber(t.console, ""), 3.0f);
    EXPECT_EQ(rowText(t.console.state, 21), "? A");
    EXPECT_EQ(rowText(t.console.state, 22), "?Redo from start");
    EXPECT_EQ(rowText(t.console.state, 23), "? 3");
    EXPECT_EQ(rowText(t.console.state, 24), "");
    EXPECT_EQ(t.console.state.cursorRow, 24);
}

TEST(InputNumber, BreakWhileTypingEndsTheInput) {
    EditorConsole t;
    t.platform.typeScript("12<break>");
    EXPECT_THROW(inputNumber(t.console, ""), BreakRequested);
    EXPECT_EQ(rowText(t.console.state, 1), "? 12");
}

}  // namespace
}  // namespace dishaim
