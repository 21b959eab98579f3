#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "console/errors.h"
#include "console/screen_text.h"
#include "console/text_output.h"
#include "support/editor_platform.h"
#include "support/screen_rows.h"

namespace dishaim {
namespace {

using testing::CursorSeen;
using testing::EditorConsole;
using testing::rowText;

// Edits one line after "? " written at the start of `row` and returns it.
std::string editAfterPrompt(EditorConsole& t, std::string_view script, int row = 5) {
    t.console.state.cursorRow = row;
    t.console.state.cursorColumn = 1;
    writeText(t.console, "? ");
    t.platform.typeScript(script);
    return editLine(t.console);
}

// What a row shows of a text: the row's trailing spaces are not told apart from empty cells.
std::string shownAs(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

int refusals(const EditorConsole& t) {
    const auto& tones = t.platform.tones;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const int expectedHz = i % 2 == 0 ? 1000 : 500;
        EXPECT_EQ(tones[i].frequencyHz, expectedHz) << "tone " << i;
        EXPECT_EQ(tones[i].durationMs, 55) << "tone " << i;
    }
    EXPECT_EQ(tones.size() % 2, 0u);
    return static_cast<int>(tones.size() / 2);
}

TEST(LineEditor, KeysEditTheLineAndTheScreenShowsIt) {
    const struct {
        const char* script;
        const char* line;
        int refusals;
    } cases[] = {
        {                                                                             "abc<enter>","abc",  0                                                                                                   },
        {                                                                                "<enter>",             "",  0},
        {                                                                             "ab<ctrl-m>",           "ab",  0},
 // overwrite and insert
        {                                                                "abc<left><left>X<enter>",          "aXc",  0},
        {                                                          "abc<left><left><ins>XY<enter>",        "aXYbc",  0},
        {                                                     "abc<left><left><ins>X<ins>Y<enter>",         "aXYc",  0},
        {                                                       "abc<left><left><left>XYZW<enter>",         "XYZW",  0},
 // Backspace and Del close the line up
        {                                                                       "abc<bksp><enter>",           "ab",  0},
        {                                                                 "abc<left><bksp><enter>",           "ac",  0},
        {                                                            "<bksp>a<bksp><bksp>b<enter>",            "b",  0},
        {                                                            "abc<left><left><del><enter>",           "ac",  0},
        {                                                                        "abc<del><enter>",          "abc",  0},
        {                                      "abc<left><left><left><del><del><del><del>x<enter>",            "x",  0},
 // moving
        {                                                           "abc<left><left><end>d<enter>",         "abcd",  0},
        {                                                                "ab<left><right>X<enter>",          "abX",  0},
        {                                             "ab<right>X<left><left><left><left>Y<enter>",          "YbX",  0},
        {                                                "abcd<left><left><left><ctrl-end><enter>",            "a",  0},
        {                                                                  "abcd<ctrl-end><enter>",         "abcd",  0},
 // Enter takes the whole line wherever the edit position is
        {                                                          "abcd<left><left><left><enter>",         "abcd",  0},
 // Escape starts again from nothing
        {                                                                      "abc<esc>xy<enter>",           "xy",  0},
        {                                                      "abc<left><left><esc><esc>z<enter>",            "z",  0},
 // ordinary characters include code 1 from Ctrl+PgDn and Ctrl with letters
        {                                                                    "<ctrl-pgdn>a<enter>",
         "\x01"
         "a",  0                                                                                                      },
        {                                                        "<ctrl-a><ctrl-z><ctrl-v><enter>", "\x01\x1a\x16",  0},
 // refused: extended keys without a meaning here, and seven control codes
        {"a<up><down><home><ctrl-home><ctrl-left><ctrl-right><f1><f10><pgup><pgdn><alt-u>b<enter>",
         "ab", 11                                                                                                     },
        {                                      "a<ctrl-b><ctrl-f><ctrl-j><ctrl-k><ctrl-l>b<enter>",           "ab",  5},
    };
    for (const auto& c : cases) {
        EditorConsole t;
        const std::string line = editAfterPrompt(t, c.script);
        EXPECT_EQ(line, c.line) << c.script;
        EXPECT_EQ(refusals(t), c.refusals) << c.script;
        // Printable results are shown as they stand, and freed cells are blank again.
        if (line.find_first_of("\x01\x1a\x16") == std::string::npos) {
            EXPECT_EQ(rowText(t.console.state, 5), shownAs("? " + line)) << c.script;
        }
        EXPECT_EQ(t.console.state.cursorRow, 5) << c.script;
        EXPECT_EQ(t.console.state.cursorColumn, 3 + static_cast<int>(line.size())) << c.script;
        EXPECT_FALSE(t.console.state.hardwareCursorVisible) << c.script;
    }
}

TEST(LineEditor, Ctrl6AndCtrlMinusAreRefused) {
    EditorConsole t;
    t.platform.type(
        "a\x1e\x1f"
        "b\r");
    t.console.state.cursorColumn = 3;
    EXPECT_EQ(editLine(t.console), "ab");
    EXPECT_EQ(refusals(t), 2);
}

TEST(LineEditor, SomeKeysSwitchInsertModeOff) {
    const struct {
        const char* key;
        bool insertAfter;
    } cases[] = {
        {          "x",  true},
        {     "<bksp>",  true},
        {      "<del>",  true},
        {      "<tab>",  true},
        {       "<up>",  true},
        {   "<ctrl-b>",  true},
        {"<ctrl-pgdn>",  true},
        {      "<esc>", false},
        {     "<left>", false},
        {    "<right>", false},
        {      "<end>", false},
        { "<ctrl-end>", false},
        {   "<ctrl-n>", false},
        {      "<ins>", false},
    };
    for (const auto& c : cases) {
        EditorConsole t;
        editAfterPrompt(t, std::string("abc<left><ins>") + c.key + "<enter>");
        const std::vector<CursorSeen>& seen = t.platform.cursorsSeen;
        ASSERT_GE(seen.size(), 2u) << c.key;
        const CursorSeen& before = seen[seen.size() - 2];
        const CursorSeen& after = seen.back();
        EXPECT_EQ(before.hardwareShape, CursorShape::halfBlock) << c.key;
        EXPECT_EQ(after.hardwareShape == CursorShape::halfBlock, c.insertAfter) << c.key;
    }
}

TEST(LineEditor, HardwareCursorShowsOnlyWhileWaitingAtTheEditPosition) {
    EditorConsole t;
    editAfterPrompt(t, "ab<left><ins><enter>");
    const std::vector<CursorSeen>& seen = t.platform.cursorsSeen;
    ASSERT_EQ(seen.size(), 5u);
    const struct {
        int column;
        CursorShape shape;
    } expected[] = {
        {3, CursorShape::underline},
        {4, CursorShape::underline},
        {5, CursorShape::underline},
        {4, CursorShape::underline},
        {4, CursorShape::halfBlock},
    };
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].hardwareVisible) << "wait " << i;
        EXPECT_EQ(seen[i].row, 5) << "wait " << i;
        EXPECT_EQ(seen[i].column, expected[i].column) << "wait " << i;
        EXPECT_EQ(seen[i].hardwareShape, expected[i].shape) << "wait " << i;
    }
    EXPECT_FALSE(t.console.state.hardwareCursorVisible);
}

TEST(LineEditor, GraphicsCursorIsAnExclusiveOrBlockRemovedWhenTheKeyComes) {
    EditorConsole t;
    setDisplayMode(t.console, 2, 1);
    editAfterPrompt(t, "<ins>a<ins><enter>", 3);
    const std::vector<CursorSeen>& seen = t.platform.cursorsSeen;
    ASSERT_EQ(seen.size(), 4u);
    const struct {
        int column;
        std::uint8_t top;
        std::uint8_t bottom;
    } expected[] = {
        {3, 0xFF, 0xFF}, // overwrite: the whole cell
        {3, 0x00, 0xFF}, // insert: the lower four pixel rows
        {4, 0x00, 0xFF},
        {4, 0xFF, 0xFF},
    };
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].column, expected[i].column) << "wait " << i;
        EXPECT_EQ(seen[i].topPixels, expected[i].top) << "wait " << i;
        EXPECT_EQ(seen[i].bottomPixels, expected[i].bottom) << "wait " << i;
        EXPECT_FALSE(seen[i].hardwareVisible) << "wait " << i;
    }
    // Removed again: the cell after the line is blank, the typed character is a glyph.
    for (int pixelRow = 0; pixelRow < 8; ++pixelRow) {
        EXPECT_EQ(testing::cellPixelRow(t.console.state, 3, 4, pixelRow), 0) << pixelRow;
    }
    EXPECT_EQ(screenTextRows(t.console.state)[2], "? a");
}

TEST(LineEditor, TabEntersSpacesToTheNextColumnThatIsAMultipleOf8) {
    const struct {
        const char* script;
        std::string line;
    } cases[] = {
        {                    "<tab>x<enter>",            std::string(5,  ' ') + "x"}, // column 3 to 8
        {                   "a<tab>x<enter>",      "a" + std::string(4,  ' ') + "x"}, // column 4 to 8
        {               "abcde<tab>x<enter>",  "abcde" + std::string(8,  ' ') + "x"}, // column 8 to 16
        {              "abcdef<tab>x<enter>", "abcdef" + std::string(7,  ' ') + "x"}, // column 9 to 16
        {     "abcd<left><left><tab><enter>",     "ab" + std::string(3,        ' ')}, // overwrites, runs on
        {"abcd<left><left><ins><tab><enter>",     "ab" + std::string(3, ' ') + "cd"},
    };
    for (const auto& c : cases) {
        EditorConsole t;
        EXPECT_EQ(editAfterPrompt(t, c.script), c.line) << c.script;
        EXPECT_EQ(refusals(t), 0) << c.script;
        EXPECT_EQ(rowText(t.console.state, 5), shownAs("? " + c.line)) << c.script;
    }
}

// The field starts in column 1 (or 2), so that a Tab from these lengths ends exactly at 255 (or
// 254) characters.
TEST(LineEditor, TabIsRefusedWhenTheLineWouldReach255) {
    const struct {
        int fieldColumn;
        std::size_t typed;
        std::size_t lengthAfterTab;
        int refusals;
    } cases[] = {
        {1, 254, 254, 1}, // one space would make 255
        {1, 247, 247, 1}, // eight spaces would make 255
        {1, 246, 247, 0},
        {2, 253, 254, 0},
        {1, 200, 207, 0}, // column 41 to 48
    };
    for (const auto& c : cases) {
        EditorConsole t;
        t.console.state.cursorRow = 2;
        t.console.state.cursorColumn = c.fieldColumn;
        t.platform.type(std::string(c.typed, 'a') + "\t\r");
        const std::string line = editLine(t.console);
        EXPECT_EQ(line.size(), c.lengthAfterTab) << c.fieldColumn << " " << c.typed;
        EXPECT_EQ(refusals(t), c.refusals) << c.fieldColumn << " " << c.typed;
    }
}

TEST(LineEditor, The256thCharacterIsRefused) {
    const struct {
        const char* afterFullLine;
        const char* tail;
        int refusals;
    } cases[] = {
        {           "x", "aaa", 1}, // appended: refused
        {"<left><ins>x", "aaa", 1}, // inserted: refused
        {     "<left>x", "aax", 0}, // overwrites: the length stays 255
        {    "<bksp>xy", "aax", 1},
        { "<ctrl-pgdn>", "aaa", 1},
    };
    for (const auto& c : cases) {
        EditorConsole t;
        t.console.state.cursorRow = 2;
        t.console.state.cursorColumn = 3;
        t.platform.type(std::string(255, 'a'));
        t.platform.typeScript(std::string(c.afterFullLine) + "<enter>");
        const std::string line = editLine(t.console);
        EXPECT_EQ(line.size(), 255u) << c.afterFullLine;
        EXPECT_EQ(line.substr(252), c.tail) << c.afterFullLine;
        EXPECT_EQ(refusals(t), c.refusals) << c.afterFullLine;
    }
}

TEST(LineEditor, LongLineWrapsOntoTheNextRows) {
    EditorConsole t;
    const std::string typed = std::string(78, 'a') + std::string(80, 'b') + "cc";
    const std::string line = editAfterPrompt(t, typed + "<enter>", 5);
    EXPECT_EQ(line, typed);
    EXPECT_EQ(rowText(t.console.state, 5), "? " + std::string(78, 'a'));
    EXPECT_EQ(rowText(t.console.state, 6), std::string(80, 'b'));
    EXPECT_EQ(rowText(t.console.state, 7), "cc");
    EXPECT_EQ(t.console.state.cursorRow, 7);
    EXPECT_EQ(t.console.state.cursorColumn, 3);
}

TEST(LineEditor, DeletingInAWrappedLineRedrawsTheTailAcrossRows) {
    EditorConsole t;
    // "? " and 78 characters fill row 5; "xyz" goes on row 6.
    const std::string first = std::string(77, 'a') + "b";
    const std::string line =
        editAfterPrompt(t, first + "xyz" + "<left><left><left><left><left><del><ins>QR<enter>", 5);
    const std::string expected = std::string(76, 'a') + "QRbxyz";
    EXPECT_EQ(line, expected);
    EXPECT_EQ(rowText(t.console.state, 5), "? " + expected.substr(0, 78));
    EXPECT_EQ(rowText(t.console.state, 6), expected.substr(78));
}

TEST(LineEditor, ScrollingMovesTheFieldStartUp) {
    EditorConsole t;
    t.console.state.cells[22][0] = {'P', 7};  // row 23 before the scroll
    // "? " on row 24: the 78th character goes into row 24, column 80, and writing it moves rows
    // 1-24 up at once; the line then stands on row 23.
    const std::string typed = std::string(78, 'a');
    std::string line = editAfterPrompt(t, typed + "<esc>xy<enter>", 24);
    EXPECT_EQ(line, "xy");
    EXPECT_EQ(rowText(t.console.state, 22), "P");
    EXPECT_EQ(rowText(t.console.state, 23), "? xy");
    EXPECT_EQ(rowText(t.console.state, 24), "");
    EXPECT_EQ(t.console.state.cursorRow, 23);
    EXPECT_EQ(t.console.state.cursorColumn, 5);
}

TEST(LineEditor, InsertingScrollsInTheMiddleOfTheRedraw) {
    EditorConsole t;
    const std::string typed = std::string(70, 'a') + "bcdefgh";  // ends in row 24, column 79
    std::string line = editAfterPrompt(
        t, typed + "<left><left><left><left><ins>Z<end>Q<left><left><bksp><enter>", 24);
    const std::string expected = std::string(70, 'a') + "bcdZefhQ";
    EXPECT_EQ(line, expected);
    EXPECT_EQ(rowText(t.console.state, 23), "? " + expected.substr(0, 78));
    EXPECT_EQ(rowText(t.console.state, 24), expected.substr(78));
    EXPECT_EQ(rowText(t.console.state, 25), "");
}

TEST(LineEditor, EscapeBlanksEveryRowOfTheLine) {
    EditorConsole t;
    std::string line = editAfterPrompt(t, std::string(200, 'w') + "<esc>ok<enter>", 3);
    EXPECT_EQ(line, "ok");
    EXPECT_EQ(rowText(t.console.state, 3), "? ok");
    EXPECT_EQ(rowText(t.console.state, 4), "");
    EXPECT_EQ(rowText(t.console.state, 5), "");
}

TEST(LineEditor, CtrlCAndTheBreakKeyEndTheRun) {
    const struct {
        const char* script;
        const char* row;
    } cases[] = {
        {       "12<ctrl-c>34<enter>", "? 12"},
        {        "12<break>34<enter>", "? 12"},
        {            "<break><enter>",    "?"},
        {"ab<left><left><ins><break>", "? ab"},
    };
    for (const auto& c : cases) {
        EditorConsole t;
        EXPECT_THROW(editAfterPrompt(t, c.script), BreakRequested) << c.script;
        EXPECT_EQ(rowText(t.console.state, 5), c.row) << c.script;
        EXPECT_FALSE(t.console.state.pendingBreak) << c.script;
        EXPECT_FALSE(t.console.state.hardwareCursorVisible) << c.script;
        EXPECT_EQ(refusals(t), 0) << c.script;
    }
}

}  // namespace
}  // namespace dishaim
