/*
 * Drives the console's output calls and reads the results back from its in-memory state: cursor,
 * attributes, character cells and display memory. The TextOutput fixture starts in adapter mode 3
 * with 80 columns; GraphicsText builds on it, enters the graphics mode and fills display memory
 * with a pattern, so that untouched bytes can be told from drawn ones. Items go out through
 * printItem after beginPrint or beginPatternPrint, and that choice of number format holds until
 * the next such call. Several tables depend on their order, because a case can inherit colours or
 * mode arguments from the one before it.
 */
#include "console/text_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/errors.h"
#include "console/glyphs.h"
#include "console/graphics.h"
#include "support/raised_error.h"
#include "support/screen_rows.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::errorOf;
using testing::rowText;
using testing::TestConsole;

// A screen position counted from 1, as moveCursor takes it. The cells array is indexed from 0, so
// row 24, column 1 is cells[23][0].
struct Cursor {
    int row;
    int column;
};

class TextOutput : public ::testing::Test {
  protected:
    // Found mode 3 gives 80 columns, attribute 7 and the cursor at row 1, column 1. The tests
    // state absolute positions and attributes that rely on this.
    void SetUp() override { startConsole(console(), 3); }
    Console& console() { return test.console; }
    ConsoleState& state() { return test.console.state; }

    TestConsole test;
};

// ---- Start-up -----------------------------------------------------------------------------------

TEST(StartConsole, ChoosesTheTextModeMatchingTheFoundMode) {
    // Start-up ends in a text mode whatever was found. Found modes 4 and 5 fall back to the
    // 40-column mode 0, and 6 to the 80-column mode 2; the others keep their number.
    struct Case {
        int found;
        int adapterMode;
        int lineWidth;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 40},
        {1, 1, 40},
        {2, 2, 80},
        {3, 3, 80},
        {4, 0, 40},
        {5, 0, 40},
        {6, 2, 80},
        {7, 7, 80},
    };
    // clang-format on
    for (const auto& c : cases) {
        TestConsole test;
        ConsoleState& state = test.console.state;
        // The state is dirtied first, with values that differ from the expected ones, so a field
        // that startConsole fails to reset shows up below.
        state.cells[4][9] = {'X', 0x1E};
        state.cursorRow = 12;
        state.foreground = 3;
        state.modeArguments = {2, 1, 0, 0};
        state.hardwareCursorVisible = true;
        startConsole(test.console, c.found);
        EXPECT_EQ(state.displayMode, DisplayMode::text) << "found=" << c.found;
        EXPECT_EQ(state.adapterMode, c.adapterMode) << "found=" << c.found;
        EXPECT_EQ(state.startAdapterMode, c.adapterMode) << "found=" << c.found;
        EXPECT_EQ(state.lineWidth, c.lineWidth) << "found=" << c.found;
        EXPECT_EQ(state.cells[4][9].code, ' ') << "found=" << c.found;
        EXPECT_EQ(state.cells[4][9].attribute, 7) << "found=" << c.found;
        EXPECT_EQ(state.cursorRow, 1) << "found=" << c.found;
        EXPECT_EQ(state.cursorColumn, 1) << "found=" << c.found;
        EXPECT_EQ(state.foreground, 7) << "found=" << c.found;
        EXPECT_EQ(state.textAttribute, 7) << "found=" << c.found;
        EXPECT_EQ(state.modeArguments, (std::array<std::uint8_t, 4>{})) << "found=" << c.found;
        EXPECT_FALSE(state.hardwareCursorVisible) << "found=" << c.found;
    }
}

// ---- Print zones and the fit rule ---------------------------------------------------------------

TEST_F(TextOutput, NextZoneMovesToTheNextZoneStartOrEndsTheLine) {
    // Zones start at columns 1, 15, 29, 43 and 57, 14 columns apart. From column 56 the next start
    // is 57, but from 57 on the line ends: a zone at 71 would need columns up to 84.
    struct Case {
        int fromColumn;
        int row;
        int column;
    };
    // clang-format off
    const Case cases[] = {
        { 1, 1, 15},
        { 2, 1, 15},
        {14, 1, 15},
        {15, 1, 29},
        {16, 1, 29},
        {29, 1, 43},
        {43, 1, 57},
        {55, 1, 57},
        {56, 1, 57},
        {57, 2,  1},
        {58, 2,  1},
        {71, 2,  1},
        {80, 2,  1},
    };
    // clang-format on
    for (const auto& c : cases) {
        moveCursor(console(), 1, c.fromColumn, testing::kTestSite);
        beginPrint(console());
        // The empty text writes nothing, so any movement of the cursor comes from the zone step
        // alone.
        printItem(console(), "", ItemEnding::nextZone);
        EXPECT_EQ(state().cursorRow, c.row) << "from column " << c.fromColumn;
        EXPECT_EQ(state().cursorColumn, c.column) << "from column " << c.fromColumn;
    }
}

TEST_F(TextOutput, LabelsOfFourteenAndSixteenCharactersPutTheNumberInColumn29) {
    for (std::string_view label : {"E.S. LATITUDE ", "AZMUTH EQUALS   "}) {
        clearScreen(console());
        beginPrint(console());
        printItem(console(), label, ItemEnding::nextZone);
        // The 14-character label leaves the cursor on column 15, already a zone start, and the
        // step still goes on to the next one. The 16-character label leaves it on 17. Both
        // therefore reach 29.
        EXPECT_EQ(state().cursorColumn, 29) << label;
        printItem(console(), 39.72973f, ItemEnding::none);
        // The number is written as " 39.72973 ", ten characters with the sign position and the
        // trailing space: 29 + 10 = 39.
        EXPECT_EQ(state().cursorColumn, 39) << label;
        printItem(console(), "N", ItemEnding::lineEnd);
        const std::string expected =
            std::string(label) + std::string(28 - label.size(), ' ') + " 39.72973 N";
        EXPECT_EQ(rowText(state(), 1), expected);
        EXPECT_EQ(state().cursorRow, 2);
    }
}

TEST_F(TextOutput, NumbersCarryTheirTrailingSpacePatternsDoNot) {
    beginPrint(console());
    printItem(console(), 1.0f, ItemEnding::none);
    EXPECT_EQ(state().cursorColumn, 4);  // " 1 "
    printItem(console(), -5.3f, ItemEnding::none);
    EXPECT_EQ(state().cursorColumn, 9);  // "-5.3 "
    beginPatternPrint(console(), "###.##");
    printItem(console(), 60.0f, ItemEnding::none);
    // The pattern's six characters " 60.00" take the cursor from 9 to 15, with no space added
    // after them.
    EXPECT_EQ(state().cursorColumn, 15);
    beginPrint(console());
    printItem(console(), 60.0f, ItemEnding::lineEnd);
    // The final " 60 " also ends in a space, but rowText leaves out the blanks at the end of a
    // row.
    EXPECT_EQ(rowText(state(), 1), " 1 -5.3  60.00 60");
}

TEST_F(TextOutput, AFiveCharacterNumberFromColumn76FillsTheRow) {
    moveCursor(console(), 1, 76, testing::kTestSite);
    beginPrint(console());
    // " 123 " takes columns 76 to 80. Writing in column 80 already moves the cursor to row 2, and
    // the line end then moves it to row 3, which leaves row 2 empty.
    printItem(console(), 123.0f, ItemEnding::lineEnd);
    EXPECT_EQ(rowText(state(), 1), std::string(75, ' ') + " 123");
    EXPECT_EQ(rowText(state(), 2), "");
    EXPECT_EQ(state().cursorRow, 3);
    EXPECT_EQ(state().cursorColumn, 1);

    // From column 77 the same number no longer fits and starts on the next row.
    clearScreen(console());
    moveCursor(console(), 1, 77, testing::kTestSite);
    // The trailing space counts towards the fit: the visible " 123" would still go into columns 77
    // to 80, but all five characters would reach column 81. The number format chosen by beginPrint
    // above is still in force.
    printItem(console(), 123.0f, ItemEnding::lineEnd);
    EXPECT_EQ(rowText(state(), 1), "");
    EXPECT_EQ(rowText(state(), 2), " 123");
    EXPECT_EQ(state().cursorRow, 3);
}

TEST_F(TextOutput, TheFitRuleForTexts) {
    // An item stays on the row if its start column plus its length is at most 81: 70 + 11 fits, 70
    // + 12 does not. An item longer than a row moves down first unless it is already at column 1,
    // so 100 characters from column 41 take all of row 2 and 20 columns of row 3, and the line end
    // leads to row 4.
    struct Case {
        int fromColumn;
        int length;
        Cursor end;  // after the text and a line end
        int firstRow;
    };
    // clang-format off
    const Case cases[] = {
        { 1,  80, {3, 1}, 1},  // a full row, then the line end leaves an empty row
        { 1,  75, {2, 1}, 1},
        { 1,  76, {2, 1}, 1},
        {70,  11, {3, 1}, 1},  // exactly the rest of the row
        {70,  12, {3, 1}, 2},  // one too many: starts on the next row
        { 1, 100, {3, 1}, 1},  // longer than a row from column 1: continues on the next
        {41, 100, {4, 1}, 2},
    };
    // clang-format on
    for (const auto& c : cases) {
        clearScreen(console());
        moveCursor(console(), 1, c.fromColumn, testing::kTestSite);
        const std::string text(static_cast<std::size_t>(c.length), 'A');
        beginPrint(console());
        printItem(console(), text, ItemEnding::lineEnd);
        // An item that was moved down starts at column 1, whatever column the cursor was on.
        const int startColumn = c.firstRow == 1 ? c.fromColumn : 1;
        // At most 81 - startColumn characters go on the first row, and substr stops earlier for a
        // shorter text. From column 70 that is 69 blanks and then 11 characters.
        EXPECT_EQ(rowText(state(), c.firstRow),
                  std::string(static_cast<std::size_t>(startColumn - 1), ' ') +
                      text.substr(0, static_cast<std::size_t>(81 - startColumn)))
            << "from " << c.fromColumn << " length " << c.length;
        EXPECT_EQ(state().cursorRow, c.end.row)
            << "from " << c.fromColumn << " length " << c.length;
        EXPECT_EQ(state().cursorColumn, c.end.column)
            << "from " << c.fromColumn << " length " << c.length;
    }
}

TEST_F(TextOutput, PatternNumbersHaveNoFitRule) {
    moveCursor(console(), 1, 78, testing::kTestSite);
    beginPatternPrint(console(), "###.##");
    printItem(console(), 60.0f, ItemEnding::none);
    // The six characters " 60.00" are split where the row ends: three go in columns 78 to 80 and
    // the rest wrap. A plain item of this length would have moved down whole.
    EXPECT_EQ(rowText(state(), 1), std::string(77, ' ') + " 60");
    EXPECT_EQ(rowText(state(), 2), ".00");
}

// ---- Line advance and scrolling -----------------------------------------------------------------

TEST_F(TextOutput, ALineAdvanceOnRow24ScrollsRows1To24AndKeepsRow25) {
    // Each row is placed with moveCursor and written without a line end, so nothing scrolls while
    // the screen is being filled, not even at row 25.
    for (int row = 1; row <= 25; ++row) {
        moveCursor(console(), row, 1, testing::kTestSite);
        writeText(console(), "ROW " + std::to_string(row));
    }
    // The colour changes only after the rows are written. Blank cells made by the scroll then
    // carry 16 * 1 + 6 = 0x16, while the moved rows still carry 7.
    setColour(console(), colour::kBrown, colour::kBlue, {}, testing::kTestSite);
    moveCursor(console(), 24, 5, testing::kTestSite);
    // Code 13 is carried out as a line advance and does not appear as a character in the row.
    writeCharacter(console(), 13);
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(rowText(state(), row), "ROW " + std::to_string(row + 1)) << "row " << row;
    }
    EXPECT_EQ(rowText(state(), 24), "");
    EXPECT_EQ(state().cells[23][0].attribute, 0x16);  // blanked with the fill attribute
    EXPECT_EQ(state().cells[22][0].attribute, 7);     // moved with its own attribute
    EXPECT_EQ(rowText(state(), 25), "ROW 25");
    EXPECT_EQ(state().cursorRow, 24);
    EXPECT_EQ(state().cursorColumn, 1);
}

TEST_F(TextOutput, WritingNeverMovesTheCursorOntoRow25) {
    // A line end or a wrap on row 24 or 25 scrolls rows 1 to 24 and leaves the cursor on row 24;
    // from row 23 it just moves down. The scroll comes as soon as column 80 is written, without
    // waiting for another character.
    struct Case {
        const char* what;
        int row;
        int column;
        std::string text;
        Cursor end;
        bool scrolled;
    };
    // clang-format off
    const Case cases[] = {
        {"line end on row 23", 23,  1, "\r",  {24, 1}, false},
        {"wrap on row 23",     23, 80, "A",   {24, 1}, false},
        {"wrap on row 24",     24, 80, "A",   {24, 1}, true},
        {"line end on row 25", 25,  1, "B\r", {24, 1}, true},
        {"wrap on row 25",     25, 79, "BC",  {24, 1}, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        clearScreen(console());
        moveCursor(console(), 1, 1, testing::kTestSite);
        writeText(console(), "TOP");
        moveCursor(console(), 2, 1, testing::kTestSite);
        writeText(console(), "SECOND");
        moveCursor(console(), c.row, c.column, testing::kTestSite);
        writeText(console(), c.text);
        EXPECT_EQ(state().cursorRow, c.end.row) << c.what;
        EXPECT_EQ(state().cursorColumn, c.end.column) << c.what;
        // Two marked rows reveal the scroll: after one advance "SECOND" has moved up into row 1,
        // otherwise "TOP" is still there.
        EXPECT_EQ(rowText(state(), 1), c.scrolled ? "SECOND" : "TOP") << c.what;
    }
    // What was written on row 25 stays there.
    EXPECT_EQ(rowText(state(), 25), std::string(78, ' ') + "BC");
}

// ---- Display modes ------------------------------------------------------------------------------

TEST_F(TextOutput, TheGraphicsModeFromTheTextModeBlanksAndResets) {
    // Colours, text, cursor and memory are all moved away from their defaults, so that each reset
    // made by the mode change can be seen.
    setColour(console(), colour::kBrown, colour::kBlue, colour::kCyan, testing::kTestSite);
    writeText(console(), "HELLO");
    moveCursor(console(), 10, 20, testing::kTestSite);
    state().displayMemory.fill(0xFF);
    testing::enterGraphicsScreen(console());
    for (int offset = 0; offset < kDisplayMemoryBytes; ++offset) {
        // Asserted so that the first wrong byte ends the test instead of reporting thousands of
        // them.
        ASSERT_EQ(state().displayMemory[offset], 0) << "offset " << offset;
    }
    EXPECT_EQ(state().displayMode, DisplayMode::graphics);
    EXPECT_EQ(state().adapterMode, 6);
    EXPECT_EQ(state().lineWidth, 80);
    EXPECT_EQ(state().foreground, 7);
    EXPECT_EQ(state().background, 0);
    EXPECT_EQ(state().border, 0);
    EXPECT_EQ(state().textAttribute, 7);
    // In the graphics mode blanking means unlit pixels, so the fill attribute is 0 while the text
    // attribute is 7. In the text mode the two are equal.
    EXPECT_EQ(state().fillAttribute, 0);
    EXPECT_EQ(state().cursorRow, 1);
    EXPECT_EQ(state().cursorColumn, 1);
    // The order is mode, colour burst, active page, visual page.
    EXPECT_EQ(state().modeArguments, (std::array<std::uint8_t, 4>{2, 1, 0, 0}));

    // Back to the text mode: a different adapter mode, so blanked again.
    state().displayMemory.fill(0xFF);
    moveCursor(console(), 5, 5, testing::kTestSite);
    setDisplayMode(console(), kTextScreen, kColourBurstOff, kFirstPage, {}, testing::kTestSite);
    EXPECT_EQ(state().displayMode, DisplayMode::text);
    EXPECT_EQ(state().adapterMode, 2);
    EXPECT_EQ(state().fillAttribute, 7);
    EXPECT_EQ(rowText(state(), 1), "");
    EXPECT_EQ(state().cursorRow, 1);
}

TEST_F(TextOutput, TheTextModeWhileItIsOnChangesNothing) {
    // Adapter mode 3 differs from 2, so this first call clears the screen. The same call further
    // down finds mode 2 already on and must leave cells, colours and cursor alone.
    setDisplayMode(console(), kTextScreen, kColourBurstOff, kFirstPage, {},
                   testing::kTestSite);  // from adapter mode 3 to 2: cleared
    setColour(console(), colour::kBrown, {}, {}, testing::kTestSite);
    writeText(console(), "GUIDE");
    moveCursor(console(), 7, 9, testing::kTestSite);
    const auto cellsBefore = state().cells;
    setDisplayMode(console(), kTextScreen, kColourBurstOff, kFirstPage, {}, testing::kTestSite);
    EXPECT_EQ(state().cells, cellsBefore);
    EXPECT_EQ(rowText(state(), 1), "GUIDE");
    EXPECT_EQ(state().foreground, 6);
    EXPECT_EQ(state().textAttribute, 6);
    EXPECT_EQ(state().cursorRow, 7);
    EXPECT_EQ(state().cursorColumn, 9);
}

TEST_F(TextOutput, ModeArgumentsLeftOutTakeTheLastValues) {
    // Each step starts from the arguments the previous one stored, so the order matters. An active
    // page left out takes its last value, but a visual page left out follows the active page:
    // after pages 1 and 3, a call with just the mode gives 1 and 1. With 80 columns, text with
    // burst 1 is adapter mode 3 and with burst 0 it is 2.
    struct Step {
        int mode;
        std::optional<int> burst;
        std::optional<int> active;
        std::optional<int> visual;
        std::array<std::uint8_t, 4> arguments;
        int adapterMode;
    };
    // clang-format off
    const Step steps[] = {
        {2, 1,  {}, {}, {2, 1, 0, 0}, 6},
        {0, {}, {}, {}, {0, 1, 0, 0}, 3},  // the colour burst of the last call: adapter mode 3
        {0, 0,  2,  {}, {0, 0, 2, 2}, 2},  // fewer than four: the visual page is the active one
        {0, 0,  1,  3,  {0, 0, 1, 3}, 2},
        {0, {}, {}, {}, {0, 0, 1, 1}, 2},
        {0, 1,  0,  0,  {0, 1, 0, 0}, 3},
    };
    // clang-format on
    int index = 0;
    for (const auto& s : steps) {
        setDisplayMode(console(), s.mode, s.burst, s.active, s.visual, testing::kTestSite);
        EXPECT_EQ(state().modeArguments, s.arguments) << "step " << index;
        EXPECT_EQ(state().adapterMode, s.adapterMode) << "step " << index;
        ++index;
    }
}

TEST_F(TextOutput, BadDisplayModeArgumentsAreIllegalFunctionCalls) {
    // Either page number can be at fault: the graphics modes accept page 0 only, and text at 80
    // columns accepts 0 to 3.
    struct Case {
        const char* what;
        int mode;
        std::optional<int> burst;
        std::optional<int> active;
        std::optional<int> visual;
    };
    // clang-format off
    const Case cases[] = {
        {"graphics, active page 1",             2, 0,   1,  {}},
        {"graphics, visual page 1",             2, 0,   0,  1},
        {"text, active page 4 at 80 columns",   0, 0,   4,  {}},
        {"text, visual page 4 at 80 columns",   0, 0,   0,  4},
        {"mode 3",                              3, {},  {}, {}},
        {"mode 256",                          256, {},  {}, {}},
        {"negative mode",                      -1, {},  {}, {}},
        {"burst 256",                           0, 256, {}, {}},
        {"320-pixel mode, page 1",              1, 0,   1,  {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Pages 1 and 2 differ from each other and from 0, so a rejected call that had stored some
        // of its arguments would show in modeArguments.
        setDisplayMode(console(), 0, 0, 1, 2, testing::kTestSite);
        writeText(console(), "KEEP");
        EXPECT_EQ(errorOf([&] {
                      setDisplayMode(console(), c.mode, c.burst, c.active, c.visual,
                                     testing::kTestSite);
                  }),
                  ErrorCode::IllegalFunctionCall)
            << c.what;
        EXPECT_EQ(state().modeArguments, (std::array<std::uint8_t, 4>{0, 0, 1, 2})) << c.what;
        EXPECT_EQ(state().displayMode, DisplayMode::text) << c.what;
        // Only four characters are compared because the setup call changes nothing once its mode
        // is on: the cursor stays where it was, and each pass writes another "KEEP" after the
        // last.
        EXPECT_EQ(rowText(state(), 1).substr(0, 4), "KEEP") << c.what;
    }
    // Page 3 is the highest allowed at 80 columns, so the limit is checked from both sides.
    EXPECT_EQ(errorOf([&] { setDisplayMode(console(), 0, 0, 3, 3, testing::kTestSite); }),
              std::nullopt);
}

TEST(DisplayModes, FortyColumnsAllowEightTextPagesAndTheMediumMode) {
    TestConsole test;
    Console& console = test.console;
    // Found mode 1 gives 40 columns, which raises the page limit to 7 and lowers the column limit
    // to 40.
    startConsole(console, 1);
    EXPECT_EQ(errorOf([&] { setDisplayMode(console, 0, 0, 7, {}, testing::kTestSite); }),
              std::nullopt);
    EXPECT_EQ(console.state.adapterMode, 0);
    EXPECT_EQ(errorOf([&] { setDisplayMode(console, 0, 0, 8, {}, testing::kTestSite); }),
              ErrorCode::IllegalFunctionCall);
    EXPECT_EQ(errorOf([&] { moveCursor(console, 1, 41, testing::kTestSite); }),
              ErrorCode::IllegalFunctionCall);

    // The active page is given because page 7 is still the last value, and the graphics modes
    // accept page 0 only.
    setDisplayMode(console, 1, 0, 0, {}, testing::kTestSite);
    EXPECT_EQ(console.state.displayMode, DisplayMode::graphics);
    EXPECT_EQ(console.state.adapterMode, 4);
    EXPECT_EQ(console.state.lineWidth, 40);
    // The high-resolution mode brings 80 columns back, and the text mode keeps them.
    setDisplayMode(console, 2, {}, {}, {}, testing::kTestSite);
    // The width of 80 comes from mode 2 and the burst of 0 from the call with mode 1, which
    // together give adapter mode 2.
    setDisplayMode(console, 0, {}, {}, {}, testing::kTestSite);
    EXPECT_EQ(console.state.lineWidth, 80);
    EXPECT_EQ(console.state.adapterMode, 2);
}

// ---- Colours, cursor, clearing ------------------------------------------------------------------

TEST_F(TextOutput, SetColourAttributes) {
    struct Case {
        int foreground;
        std::optional<int> background;
        std::optional<int> border;
        int attribute;
        int storedBorder;
    };
    // clang-format off
    const Case cases[] = {
        { 6, {}, {},   6,  0},
        { 7, 0,  {},   7,  0},
        {20, 3,  {}, 180,  0},  // blinking: 128 + 16*3 + 4
        // bright background: only bits 4-6 in the attribute, 16 on the border
        {15, 9,  2,   31, 18},
        { 3, {}, {},  19, 18},  // the background and border left out keep their values
        {31, 15, 15, 255, 31},
        { 0, 0,  0,    0,  0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The cases run in order on one console, since values left out come from the case before.
        // The attribute is the low four bits of the foreground, plus 16 times the low three bits
        // of the background, plus 128 for a foreground of 16 or more: 31 on 15 gives 15 + 112 +
        // 128 = 255. That background also adds 16 to the border, 15 + 16 = 31.
        setColour(console(), c.foreground, c.background, c.border, testing::kTestSite);
        EXPECT_EQ(state().textAttribute, c.attribute) << "foreground " << c.foreground;
        EXPECT_EQ(state().fillAttribute, c.attribute) << "foreground " << c.foreground;
        EXPECT_EQ(state().border, c.storedBorder) << "foreground " << c.foreground;
    }
}

TEST_F(TextOutput, ColoursApplyToLaterCharactersAndBlankedCells) {
    writeText(console(), "A");
    setColour(console(), colour::kBrown, {}, {}, testing::kTestSite);
    writeText(console(), "B");
    EXPECT_EQ(state().cells[0][0].attribute, 7);
    EXPECT_EQ(state().cells[0][1].attribute, 6);
    setColour(console(), colour::kBlue, colour::kGreen, {}, testing::kTestSite);
    clearScreen(console());
    // This is row 25, column 80, the last cell: unlike a scroll, clearing includes row 25. Green
    // behind blue gives 16 * 2 + 1 = 0x21.
    EXPECT_EQ(state().cells[24][79].attribute, 0x21);
    EXPECT_EQ(rowText(state(), 1), "");
}

TEST_F(TextOutput, BadColoursAndCursorPositionsAreIllegalFunctionCalls) {
    struct Case {
        const char* what;
        std::function<void(Console&)> call;
    };
    // clang-format off
    const Case cases[] = {
        {"foreground 32", [](Console& c) { setColour(c, 32, {}, {}, testing::kTestSite); }},
        {"foreground -1", [](Console& c) { setColour(c, -1, {}, {}, testing::kTestSite); }},
        {"background 16", [](Console& c) { setColour(c, 7, 16, {}, testing::kTestSite); }},
        {"border 16", [](Console& c) { setColour(c, 7, 0, 16, testing::kTestSite); }},
        {"border -1", [](Console& c) { setColour(c, 7, 0, -1, testing::kTestSite); }},
        {"row 0", [](Console& c) { moveCursor(c, 0, 1, testing::kTestSite); }},
        {"row 26", [](Console& c) { moveCursor(c, 26, 1, testing::kTestSite); }},
        {"column 0", [](Console& c) { moveCursor(c, 1, 0, testing::kTestSite); }},
        {"column 81", [](Console& c) { moveCursor(c, 1, 81, testing::kTestSite); }},
        {"colour in the graphics mode",
         [](Console& c) {
             testing::enterGraphicsScreen(c);
             setColour(c, 7, {}, {}, testing::kTestSite);
         }},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Starting again before each case gives the checks below a known attribute and cursor,
        // whatever the case before it did.
        startConsole(console(), 3);
        EXPECT_EQ(errorOf([&] { c.call(console()); }), ErrorCode::IllegalFunctionCall) << c.what;
        EXPECT_EQ(state().textAttribute, 7) << c.what;
        EXPECT_EQ(state().cursorRow, 1) << c.what;
    }
    // The largest row and column are accepted. The console is still in the graphics mode from the
    // last case, which also has 80 columns.
    EXPECT_EQ(errorOf([&] { moveCursor(console(), 25, 80, testing::kTestSite); }), std::nullopt);
}

// ---- The graphics mode --------------------------------------------------------------------------

class GraphicsText : public TextOutput {
  protected:
    // The order matters: the mode change needs a started console, and it blanks display memory, so
    // the pattern has to be filled in after it.
    void SetUp() override {
        TextOutput::SetUp();
        testing::enterGraphicsScreen(console());
        // A picture of alternating columns everywhere, the unused bytes included.
        state().displayMemory.fill(0xAA);
    }

    // The eight bytes of the cell at a row and column.
    Glyph cellBytes(int row, int column) const {
        Glyph cell = {};
        for (int line = 0; line < 8; ++line) {
            // A cell is eight pixels wide at one bit each, so each of its pixel rows is one byte.
            // Cell row 2, column 15 starts at x = 112, y = 8. The offset is asked for again on
            // each pixel row, so nothing here depends on how the rows follow one another in
            // memory.
            cell[line] =
                test.console.state
                    .displayMemory[pixelByteOffset(8 * (column - 1), 8 * (row - 1) + line)];
        }
        return cell;
    }
};

TEST_F(GraphicsText, AReadoutReplacesExactlyItsCells) {
    moveCursor(console(), 2, 15, testing::kTestSite);
    beginPatternPrint(console(), "###.##");
    printItem(console(), 60.0f, ItemEnding::none);
    const std::string readout = " 60.00";
    // If the glyphs were blank, the comparisons below could pass without anything being drawn.
    ASSERT_NE(glyphOf('6'), Glyph{});
    for (std::size_t i = 0; i < readout.size(); ++i) {
        // Whole cells are compared, so a character has to replace the pattern, unlit pixels
        // included, and not merge with it.
        EXPECT_EQ(cellBytes(2, 15 + static_cast<int>(i)),
                  glyphOf(static_cast<std::uint8_t>(readout[i])))
            << "column " << 15 + i;
    }
    // Every other byte of display memory is still the picture.
    for (int offset = 0; offset < kDisplayMemoryBytes; ++offset) {
        bool inReadout = false;
        for (int line = 0; line < 8; ++line) {
            const int rowStart = pixelByteOffset(0, 8 + line);
            // Column 15 is byte 14 of a pixel row, and six characters end before byte 20. The loop
            // covers pixel rows 8 to 15, which make up text row 2.
            inReadout = inReadout || (offset >= rowStart + 14 && offset < rowStart + 20);
        }
        if (inReadout) continue;
        ASSERT_EQ(state().displayMemory[offset], 0xAA) << "offset " << offset;
    }
}

TEST_F(GraphicsText, ScrollingMovesPixelRowsAndKeepsRow25) {
    moveCursor(console(), 2, 1, testing::kTestSite);
    writeText(console(), "N");
    moveCursor(console(), 25, 3, testing::kTestSite);
    writeText(console(), "Z");
    moveCursor(console(), 24, 1, testing::kTestSite);
    writeCharacter(console(), 13);
    // The letter written on row 2 has moved up one text row, which is eight pixel rows.
    EXPECT_EQ(cellBytes(1, 1), glyphOf('N'));
    // Row 2 now holds what was on row 3, where nothing had been written.
    EXPECT_EQ(cellBytes(2, 1), (Glyph{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
    // The first and last columns are both checked, so the new row has to be unlit over its full
    // width.
    EXPECT_EQ(cellBytes(24, 1), Glyph{});
    EXPECT_EQ(cellBytes(24, 80), Glyph{});
    EXPECT_EQ(cellBytes(25, 3), glyphOf('Z'));
    EXPECT_EQ(cellBytes(25, 1), (Glyph{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(state().cursorRow, 24);
}

TEST_F(GraphicsText, ClearScreenUnlightsEveryPixel) {
    moveCursor(console(), 9, 9, testing::kTestSite);
    clearScreen(console());
    for (int offset = 0; offset < kDisplayMemoryBytes; ++offset) {
        // The loop runs over all of display memory, including the bytes that no pixel uses.
        ASSERT_EQ(state().displayMemory[offset], 0) << "offset " << offset;
    }
    EXPECT_EQ(state().cursorRow, 1);
    EXPECT_EQ(state().cursorColumn, 1);
}

TEST_F(GraphicsText, InvertCellPixelsFlipsTheLowerRowsOfOneCell) {
    // The arguments are row, column and first pixel row: from 6 on, rows 6 and 7 are inverted,
    // turning 0xAA into 0x55.
    invertCellPixels(console(), 3, 5, 6);
    for (int line = 0; line < 8; ++line) {
        EXPECT_EQ(cellBytes(3, 5)[line], line >= 6 ? 0x55 : 0xAA) << "line " << line;
    }
    EXPECT_EQ(cellBytes(3, 4), (Glyph{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(cellBytes(4, 5), (Glyph{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
    // Inverting the same pixels twice restores them, so a second call removes the mark without a
    // saved copy of the cell.
    invertCellPixels(console(), 3, 5, 6);
    EXPECT_EQ(cellBytes(3, 5), (Glyph{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
}

}  // namespace
}  // namespace dishaim
