#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/errors.h"
#include "console/screen_text.h"
#include "console/text_output.h"
#include "support/screen_rows.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::rowText;
using testing::TestRun;

// What the screen showed of the cursor while the line editor waited for a key.
struct CursorSeen {
    bool hardwareVisible = false;
    CursorShape hardwareShape = CursorShape::underline;
    int row = 0;
    int column = 0;
    // Graphics mode: the top and bottom pixel rows of the cell at the text cursor.
    std::uint8_t topPixels = 0;
    std::uint8_t bottomPixels = 0;
};

// The display-memory byte of one pixel row of a character cell (interleaved rows).
std::uint8_t cellPixelRow(const ConsoleState& state, int row, int column, int pixelRow) {
    const int y = 8 * (row - 1) + pixelRow;
    const int offset = (y % 2) * 8192 + (y / 2) * 80 + (column - 1);
    return state.displayMemory[static_cast<std::size_t>(offset)];
}

// One line edited, a key a poll, and what the run saw of it.
struct Edit {
    std::string line;
    bool brokeOff = false;  // Ctrl+C or the break key ended the line
    std::vector<CursorSeen> cursorsSeen;
    std::vector<testing::ToneHeard> tones;
    std::size_t inputsLeft = 0;  // typed but never taken
    ConsoleState screen;         // as the editor left it
};

using SetUp = std::function<void(Console&)>;

// Edits one line at the text cursor that `setUp` leaves, with the keys `typeKeys` types.
Edit editLineWith(const SetUp& setUp, const std::function<void(TestRun&)>& typeKeys) {
    Edit edit;
    TestRun run([&edit, setUp](Console& console, ProgramState&) -> Task<> {
        setUp(console);
        try {
            edit.line = co_await editLine(console);
        } catch (const BreakRequested&) {
            edit.brokeOff = true;
        }
    });
    typeKeys(run);
    run.runPollByPoll([&edit](const ConsoleState& screen, WaitKind wait) {
        if (wait != WaitKind::keyAtLineEditor) return;
        edit.cursorsSeen.push_back(
            {screen.hardwareCursorVisible, screen.hardwareCursorShape, screen.cursorRow,
             screen.cursorColumn, cellPixelRow(screen, screen.cursorRow, screen.cursorColumn, 0),
             cellPixelRow(screen, screen.cursorRow, screen.cursorColumn, 7)});
    });
    edit.tones = run.tones;
    edit.inputsLeft = run.pollInputs.size();
    edit.screen = run.session.screen();
    return edit;
}

// Edits one line after "? " written at the start of `row`, with the keys of a key script.
Edit editAfterPrompt(std::string_view script, int row = 5, const SetUp& before = {}) {
    const std::string keys(script);
    return editLineWith(
        [row, before](Console& console) {
            if (before) before(console);
            console.state.cursorRow = row;
            console.state.cursorColumn = 1;
            writeText(console, "? ");
        },
        [keys](TestRun& run) { run.typeScript(keys); });
}

// What a row shows of a text: the row's trailing spaces are not told apart from empty cells.
std::string shownAs(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

int refusals(const Edit& t) {
    const auto& tones = t.tones;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const int expectedHz = i % 2 == 0 ? 1000 : 500;
        EXPECT_EQ(tones[i].frequencyHz, expectedHz) << "tone " << i;
        EXPECT_EQ(tones[i].durationMs, 55) << "tone " << i;
    }
    EXPECT_EQ(tones.size() % 2, 0u);
    return static_cast<int>(tones.size() / 2);
}

TEST(LineEditor, KeysEditTheLineAndTheScreenShowsIt) {
    // clang-format off
    const struct {
        const char* script;
        const char* line;
        int refusals;
    } cases[] = {
        {"abc<enter>",                                        "abc",           0},
        {"<enter>",                                           "",              0},
        {"ab<ctrl-m>",                                        "ab",            0},
        // overwrite and insert
        {"abc<left><left>X<enter>",                           "aXc",           0},
        {"abc<left><left><ins>XY<enter>",                     "aXYbc",         0},
        {"abc<left><left><ins>X<ins>Y<enter>",                "aXYc",          0},
        {"abc<left><left><left>XYZW<enter>",                  "XYZW",          0},
        // Backspace and Del close the line up
        {"abc<bksp><enter>",                                  "ab",            0},
        {"abc<left><bksp><enter>",                            "ac",            0},
        {"<bksp>a<bksp><bksp>b<enter>",                       "b",             0},
        {"abc<left><left><del><enter>",                       "ac",            0},
        {"abc<del><enter>",                                   "abc",           0},
        {"abc<left><left><left><del><del><del><del>x<enter>", "x",             0},
        // moving
        {"abc<left><left><end>d<enter>",                      "abcd",          0},
        {"ab<left><right>X<enter>",                           "abX",           0},
        {"ab<right>X<left><left><left><left>Y<enter>",        "YbX",           0},
        {"abcd<left><left><left><ctrl-end><enter>",           "a",             0},
        {"abcd<ctrl-end><enter>",                             "abcd",          0},
        // Enter takes the whole line wherever the edit position is
        {"abcd<left><left><left><enter>",                     "abcd",          0},
        // Escape starts again from nothing
        {"abc<esc>xy<enter>",                                 "xy",            0},
        {"abc<left><left><esc><esc>z<enter>",                 "z",             0},
        // the Ctrl+letter aliases in mid-line, two places from the end: Ctrl+E erases to the end,
        // Ctrl+N goes to the end, Ctrl+R inserts, Ctrl+H deletes to the left, Ctrl+I is a tab (the
        // field starts in column 3, so three spaces reach column 8), Ctrl+M takes the whole line
        {"abcd<left><left><ctrl-e>X<enter>",                  "abX",           0},
        {"abcd<left><left><ctrl-n>X<enter>",                  "abcdX",         0},
        {"abcd<left><left><ctrl-r>X<enter>",                  "abXcd",         0},
        {"abcd<left><left><ctrl-h>X<enter>",                  "aXd",           0},
        {"abcd<left><left><ctrl-i>X<enter>",                  "ab   X",        0},
        {"abcd<left><left><ctrl-m>",                          "abcd",          0},
        // ordinary characters include code 1 from Ctrl+PgDn and Ctrl with letters
        {"<ctrl-pgdn>a<enter>",                               "\x01" "a",      0},
        {"<ctrl-a><ctrl-z><ctrl-v><enter>",                   "\x01\x1a\x16",  0},
        // refused: extended keys without a meaning here, and seven control codes
        {"a<up><down><home><ctrl-home><ctrl-left><ctrl-right><f1><f10><pgup><pgdn><alt-u>b<enter>",
                                                              "ab",           11},
        {"a<ctrl-b><ctrl-f><ctrl-j><ctrl-k><ctrl-l>b<enter>", "ab",            5},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Edit t = editAfterPrompt(c.script);
        const std::string& line = t.line;
        EXPECT_EQ(line, c.line) << c.script;
        EXPECT_EQ(refusals(t), c.refusals) << c.script;
        // Printable results are shown as they stand, and freed cells are blank again.
        if (line.find_first_of("\x01\x1a\x16") == std::string::npos) {
            EXPECT_EQ(rowText(t.screen, 5), shownAs("? " + line)) << c.script;
        }
        EXPECT_EQ(t.screen.cursorRow, 5) << c.script;
        EXPECT_EQ(t.screen.cursorColumn, 3 + static_cast<int>(line.size())) << c.script;
        EXPECT_FALSE(t.screen.hardwareCursorVisible) << c.script;
    }
}

TEST(LineEditor, Ctrl6AndCtrlMinusAreRefused) {
    const Edit t = editLineWith([](Console& console) { console.state.cursorColumn = 3; },
                                [](TestRun& run) {
                                    run.type(
                                        "a\x1e\x1f"
                                        "b\r");
                                });
    EXPECT_EQ(t.line, "ab");
    EXPECT_EQ(refusals(t), 2);
}

TEST(LineEditor, SomeKeysSwitchInsertModeOff) {
    // clang-format off
    const struct {
        const char* key;
        bool insertAfter;
    } cases[] = {
        {"x",           true},
        {"<bksp>",      true},
        {"<del>",       true},
        {"<tab>",       true},
        {"<up>",        true},
        {"<ctrl-b>",    true},
        {"<ctrl-pgdn>", true},
        {"<esc>",       false},
        {"<left>",      false},
        {"<right>",     false},
        {"<end>",       false},
        {"<ctrl-end>",  false},
        {"<ctrl-n>",    false},
        {"<ins>",       false},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Edit t = editAfterPrompt(std::string("abc<left><ins>") + c.key + "<enter>");
        const std::vector<CursorSeen>& seen = t.cursorsSeen;
        ASSERT_GE(seen.size(), 2u) << c.key;
        const CursorSeen& before = seen[seen.size() - 2];
        const CursorSeen& after = seen.back();
        EXPECT_EQ(before.hardwareShape, CursorShape::halfBlock) << c.key;
        EXPECT_EQ(after.hardwareShape == CursorShape::halfBlock, c.insertAfter) << c.key;
    }
}

TEST(LineEditor, HardwareCursorShowsOnlyWhileWaitingAtTheEditPosition) {
    const Edit t = editAfterPrompt("ab<left><ins><enter>");
    const std::vector<CursorSeen>& seen = t.cursorsSeen;
    ASSERT_EQ(seen.size(), 5u);
    // clang-format off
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
    // clang-format on
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].hardwareVisible) << "wait " << i;
        EXPECT_EQ(seen[i].row, 5) << "wait " << i;
        EXPECT_EQ(seen[i].column, expected[i].column) << "wait " << i;
        EXPECT_EQ(seen[i].hardwareShape, expected[i].shape) << "wait " << i;
    }
    EXPECT_FALSE(t.screen.hardwareCursorVisible);
}

TEST(LineEditor, GraphicsCursorIsAnExclusiveOrBlockRemovedWhenTheKeyComes) {
    const Edit t = editAfterPrompt("<ins>a<ins><enter>", 3,
                                   [](Console& console) { testing::enterGraphicsScreen(console); });
    const std::vector<CursorSeen>& seen = t.cursorsSeen;
    ASSERT_EQ(seen.size(), 4u);
    // clang-format off
    const struct {
        int column;
        std::uint8_t top;
        std::uint8_t bottom;
    } expected[] = {
        {3, 0xFF, 0xFF},  // overwrite: the whole cell
        {3, 0x00, 0xFF},  // insert: the lower four pixel rows
        {4, 0x00, 0xFF},
        {4, 0xFF, 0xFF},
    };
    // clang-format on
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].column, expected[i].column) << "wait " << i;
        EXPECT_EQ(seen[i].topPixels, expected[i].top) << "wait " << i;
        EXPECT_EQ(seen[i].bottomPixels, expected[i].bottom) << "wait " << i;
        EXPECT_FALSE(seen[i].hardwareVisible) << "wait " << i;
    }
    // Removed again: the cell after the line is blank, the typed character is a glyph.
    for (int pixelRow = 0; pixelRow < 8; ++pixelRow) {
        EXPECT_EQ(cellPixelRow(t.screen, 3, 4, pixelRow), 0) << pixelRow;
    }
    EXPECT_EQ(screenTextRows(t.screen)[2], "? a");
}

TEST(LineEditor, TabEntersSpacesToTheNextColumnThatIsAMultipleOf8) {
    // clang-format off
    const struct {
        const char* script;
        std::string line;
    } cases[] = {
        {"<tab>x<enter>",                std::string(5, ' ') + "x"},             // column 3 to 8
        {"a<tab>x<enter>",               "a" + std::string(4, ' ') + "x"},       // column 4 to 8
        {"abcde<tab>x<enter>",           "abcde" + std::string(8, ' ') + "x"},   // column 8 to 16
        {"abcdef<tab>x<enter>",          "abcdef" + std::string(7, ' ') + "x"},  // column 9 to 16
        {"abcd<left><left><tab><enter>", "ab" + std::string(3, ' ')},  // overwrites, runs on
        {"abcd<left><left><ins><tab><enter>", "ab" + std::string(3, ' ') + "cd"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Edit t = editAfterPrompt(c.script);
        EXPECT_EQ(t.line, c.line) << c.script;
        EXPECT_EQ(refusals(t), 0) << c.script;
        EXPECT_EQ(rowText(t.screen, 5), shownAs("? " + c.line)) << c.script;
    }
}

// The field starts in column 1 (or 2), so that a Tab from these lengths ends exactly at 255 (or
// 254) characters.
TEST(LineEditor, TabIsRefusedWhenTheLineWouldReach255) {
    // clang-format off
    const struct {
        int fieldColumn;
        std::size_t typed;
        std::size_t lengthAfterTab;
        int refusals;
    } cases[] = {
        {1, 254, 254, 1},  // one space would make 255
        {1, 247, 247, 1},  // eight spaces would make 255
        {1, 246, 247, 0},
        {2, 253, 254, 0},
        {1, 200, 207, 0},  // column 41 to 48
    };
    // clang-format on
    for (const auto& c : cases) {
        const int fieldColumn = c.fieldColumn;
        const std::string typed = std::string(c.typed, 'a') + "\t\r";
        const Edit t = editLineWith(
            [fieldColumn](Console& console) {
                console.state.cursorRow = 2;
                console.state.cursorColumn = fieldColumn;
            },
            [&typed](TestRun& run) { run.type(typed); });
        const std::string& line = t.line;
        EXPECT_EQ(line.size(), c.lengthAfterTab) << c.fieldColumn << " " << c.typed;
        EXPECT_EQ(refusals(t), c.refusals) << c.fieldColumn << " " << c.typed;
    }
}

TEST(LineEditor, The256thCharacterIsRefused) {
    // clang-format off
    const struct {
        const char* afterFullLine;
        const char* tail;
        int refusals;
    } cases[] = {
        {"x",            "aaa", 1},  // appended: refused
        {"<left><ins>x", "aaa", 1},  // inserted: refused
        {"<left>x",      "aax", 0},  // overwrites: the length stays 255
        {"<bksp>xy",     "aax", 1},
        {"<ctrl-pgdn>",  "aaa", 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string afterFullLine = std::string(c.afterFullLine) + "<enter>";
        const Edit t = editLineWith(
            [](Console& console) {
                console.state.cursorRow = 2;
                console.state.cursorColumn = 3;
            },
            [&afterFullLine](TestRun& run) {
                run.type(std::string(255, 'a'));
                run.typeScript(afterFullLine);
            });
        const std::string& line = t.line;
        EXPECT_EQ(line.size(), 255u) << c.afterFullLine;
        EXPECT_EQ(line.substr(252), c.tail) << c.afterFullLine;
        EXPECT_EQ(refusals(t), c.refusals) << c.afterFullLine;
    }
}

TEST(LineEditor, LongLineWrapsOntoTheNextRows) {
    const std::string typed = std::string(78, 'a') + std::string(80, 'b') + "cc";
    const Edit t = editAfterPrompt(typed + "<enter>", 5);
    const std::string& line = t.line;
    EXPECT_EQ(line, typed);
    EXPECT_EQ(rowText(t.screen, 5), "? " + std::string(78, 'a'));
    EXPECT_EQ(rowText(t.screen, 6), std::string(80, 'b'));
    EXPECT_EQ(rowText(t.screen, 7), "cc");
    EXPECT_EQ(t.screen.cursorRow, 7);
    EXPECT_EQ(t.screen.cursorColumn, 3);
}

TEST(LineEditor, DeletingInAWrappedLineRedrawsTheTailAcrossRows) {
    // "? " and 78 characters fill row 5; "xyz" goes on row 6.
    const std::string first = std::string(77, 'a') + "b";
    const Edit t =
        editAfterPrompt(first + "xyz" + "<left><left><left><left><left><del><ins>QR<enter>", 5);
    const std::string& line = t.line;
    const std::string expected = std::string(76, 'a') + "QRbxyz";
    EXPECT_EQ(line, expected);
    EXPECT_EQ(rowText(t.screen, 5), "? " + expected.substr(0, 78));
    EXPECT_EQ(rowText(t.screen, 6), expected.substr(78));
}

TEST(LineEditor, ScrollingMovesTheFieldStartUp) {
    // "? " on row 24: the 78th character goes into row 24, column 80, and writing it moves rows
    // 1-24 up at once; the line then stands on row 23.
    const std::string typed = std::string(78, 'a');
    const Edit t = editAfterPrompt(typed + "<esc>xy<enter>", 24, [](Console& console) {
        console.state.cells[22][0] = {'P', 7};  // row 23 before the scroll
    });
    const std::string& line = t.line;
    EXPECT_EQ(line, "xy");
    EXPECT_EQ(rowText(t.screen, 22), "P");
    EXPECT_EQ(rowText(t.screen, 23), "? xy");
    EXPECT_EQ(rowText(t.screen, 24), "");
    EXPECT_EQ(t.screen.cursorRow, 23);
    EXPECT_EQ(t.screen.cursorColumn, 5);
}

TEST(LineEditor, InsertingScrollsInTheMiddleOfTheRedraw) {
    const std::string typed = std::string(70, 'a') + "bcdefgh";  // ends in row 24, column 79
    const Edit t = editAfterPrompt(
        typed + "<left><left><left><left><ins>Z<end>Q<left><left><bksp><enter>", 24);
    const std::string& line = t.line;
    const std::string expected = std::string(70, 'a') + "bcdZefhQ";
    EXPECT_EQ(line, expected);
    EXPECT_EQ(rowText(t.screen, 23), "? " + expected.substr(0, 78));
    EXPECT_EQ(rowText(t.screen, 24), expected.substr(78));
    EXPECT_EQ(rowText(t.screen, 25), "");
}

TEST(LineEditor, EscapeBlanksEveryRowOfTheLine) {
    const Edit t = editAfterPrompt(std::string(200, 'w') + "<esc>ok<enter>", 3);
    const std::string& line = t.line;
    EXPECT_EQ(line, "ok");
    EXPECT_EQ(rowText(t.screen, 3), "? ok");
    EXPECT_EQ(rowText(t.screen, 4), "");
    EXPECT_EQ(rowText(t.screen, 5), "");
}

TEST(LineEditor, CtrlCAndTheBreakKeyEndTheRun) {
    // clang-format off
    const struct {
        const char* script;
        const char* row;
        std::size_t inputsAfter;  // typed after the break, and never taken
    } cases[] = {
        {"12<ctrl-c>34<enter>",        "? 12", 3},
        {"12<break>34<enter>",         "? 12", 3},
        {"<break><enter>",             "?",    1},
        {"ab<left><left><ins><break>", "? ab", 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Edit t = editAfterPrompt(c.script);
        EXPECT_TRUE(t.brokeOff) << c.script;
        EXPECT_EQ(rowText(t.screen, 5), c.row) << c.script;
        EXPECT_EQ(t.inputsLeft, c.inputsAfter) << c.script;
        EXPECT_FALSE(t.screen.hardwareCursorVisible) << c.script;
        EXPECT_EQ(refusals(t), 0) << c.script;
    }
}

}  // namespace
}  // namespace dishaim
