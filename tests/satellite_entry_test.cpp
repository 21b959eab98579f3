/*
 * Asks for a satellite on a test console with the answers typed ahead, and checks the stored
 * longitude and side as well as the screen the dialogue leaves. Asked does a whole run in its
 * constructor: it readies the console with `setUp`, awaits askSatellite and keeps the outcome for
 * reading. The fixture wraps it for tests that start as after the map, while loops over cases
 * build a fresh Asked for each one. The guide's table is also drawn directly, without a dialogue,
 * to check its cells and colours one by one.
 */
#include "satellite/satellite_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_text.h"
#include "console/text_output.h"
#include "satellite/satellite_guide.h"
#include "support/screen_rows.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::rowText;
using testing::TestConsole;
using testing::TestRun;

// The code page 437 codes of the guide's frame.
constexpr std::uint8_t kHorizontal = 205;
constexpr std::uint8_t kVertical = 186;
constexpr std::uint8_t kTopLeft = 201;
constexpr std::uint8_t kTopRight = 187;
constexpr std::uint8_t kBottomLeft = 200;
constexpr std::uint8_t kBottomRight = 188;
constexpr std::uint8_t kLeftTee = 204;
constexpr std::uint8_t kRightTee = 185;
constexpr std::uint8_t kDownTee = 203;
constexpr std::uint8_t kUpTee = 202;

// In a text attribute the low four bits are the foreground and the bits above them the background,
// so 6 and 7 both stand on background 0.
constexpr std::uint8_t kBrownOnBlack = 6;
constexpr std::uint8_t kGreyOnBlack = 7;

// Rows and columns count from 1, as the cursor does, while the cell array counts from 0; a 0
// passed here would index before the array. The reference points into `state` and lasts as long as
// it does.
const TextCell& cellAt(const ConsoleState& state, int row, int column) {
    return state.cells[row - 1][column - 1];
}

// The satellite asked for with `keys` typed ahead, on a console that `setUp` leaves as the step
// before does.
struct Asked {
    // The keys are used up before the constructor returns, so callers may pass a temporary string,
    // as the loops below do with their joined answers.
    Asked(std::string_view keys, std::function<void(Console&)> setUp)
        : run([setUp](Console& console, ProgramState& state) -> Task<> {
              setUp(console);
              co_await askSatellite(console, state.satellite);
          }) {
        run.type(keys);
        outcome = run.run();
    }
    const ConsoleState& screen() const { return run.session.screen(); }
    const Satellite& satellite() const { return run.session.program().satellite(); }

    TestRun run;
    RunOutcome outcome;
};

// As the map leaves the console: the graphics mode on, the readouts printed on rows 1 and 2.
void afterTheMap(Console& console) {
    testing::enterGraphicsScreen(console);
    clearScreen(console);
    // Just the cursor's place is taken over from the map step: rows 1 and 2 stay blank, and the
    // request lands on row 3.
    moveCursor(console, 3, 1, testing::kTestSite);
}

// The graphics mode on, the cursor at the top.
void graphicsMode(Console& console) {
    // With no cursor move, the request stands on row 1, the longitude on row 2 and the side on row
    // 3.
    testing::enterGraphicsScreen(console);
}

class SatelliteEntry : public ::testing::Test {
  protected:
    void askWith(std::string_view keys) {
        // A second call replaces the earlier run, so a reference taken from screen() or
        // satellite() before it would dangle.
        asked = std::make_unique<Asked>(keys, afterTheMap);
        EXPECT_EQ(asked->outcome.kind, EndKind::orderly) << keys;
    }
    const ConsoleState& screen() const { return asked->screen(); }
    const Satellite& satellite() const { return asked->satellite(); }
    // Element 0 is screen row 1, so an index here is one less than the row it stands for.
    std::vector<std::string> rows() const { return screenTextRows(screen()); }

    // Null until askWith is called; the accessors above dereference it without a check.
    std::unique_ptr<Asked> asked;
};

TEST_F(SatelliteEntry, AfterTheMapTheDialogueTakesRowsThreeToFive) {
    askWith("99\rW\r");
    EXPECT_EQ(satellite().satLongitude, 99.0f);
    EXPECT_EQ(satellite().satSide, "W");
    EXPECT_EQ(screen().displayMode, DisplayMode::graphics);
    const std::vector<std::string> screenRows = rows();
    EXPECT_EQ(screenRows[0], "");
    EXPECT_EQ(screenRows[1], "");
    EXPECT_EQ(screenRows[2], "ENTER SATELLITE LONGITUDE (IF DATA IS UNKNOWN JUST TAP RETURN)");
    EXPECT_EQ(screenRows[3], "DEGREES? 99");
    EXPECT_EQ(screenRows[4], "(E)AST OR (W)EST? W");
    EXPECT_EQ(screenRows[5], "");
    // The Enter that ends the side on row 5 takes the cursor to the start of row 6.
    EXPECT_EQ(screen().cursorRow, 6);
    EXPECT_EQ(screen().cursorColumn, 1);
}

// 1 is the lowest longitude accepted, and there is no upper limit: 360 and 1E30 pass as well. The
// guide switches the console to text mode, so a screen still in graphics mode shows that it did
// not appear.
TEST_F(SatelliteEntry, LongitudesFromOneOnAreTakenWithoutTheGuide) {
    struct Case {
        const char* typed;
        float longitude;
    };
    // clang-format off
    const Case cases[] = {
        {"1\r",       1.0f},
        {"104.5\r", 104.5f},
        {"1E30\r",   1e30f},
        {"360\r",   360.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Asked fresh(std::string(c.typed) + "E\r", graphicsMode);
        EXPECT_EQ(fresh.satellite().satLongitude, c.longitude) << c.typed;
        EXPECT_EQ(fresh.screen().displayMode, DisplayMode::graphics) << c.typed;
        EXPECT_EQ(screenTextRows(fresh.screen())[2], "(E)AST OR (W)EST? E") << c.typed;
    }
}

// Whatever is below 1 counts as unknown, from 0.999 down to negative numbers, and so does a bare
// Enter. The longitude typed next, 143, is the one that is kept.
TEST_F(SatelliteEntry, AnUnknownLongitudeShowsTheGuideAndAsksAgainOnRow21) {
    const char* unknowns[] = {"\r", "0.5\r", "0\r", "-75\r", "0.999\r"};
    for (const char* typed : unknowns) {
        const Asked fresh(std::string(typed) + "143\rW\r", [](Console& console) {
            testing::enterGraphicsScreen(console);
            moveCursor(console, 3, 1, testing::kTestSite);
        });
        const ConsoleState& s = fresh.screen();

        EXPECT_EQ(fresh.satellite().satLongitude, 143.0f) << typed;
        EXPECT_EQ(s.displayMode, DisplayMode::text) << typed;
        EXPECT_EQ(s.adapterMode, 2) << typed;
        // The request line went with the cleared screen and is not printed again.
        EXPECT_EQ(rowText(s, 1, 1).substr(0, 1), std::string(1, static_cast<char>(kTopLeft)))
            << typed;
        EXPECT_EQ(rowText(s, 21), "DEGREES? 143") << typed;
        EXPECT_EQ(rowText(s, 22), "(E)AST OR (W)EST? W") << typed;
        // The table's first and last cells are brown and the dialogue below is grey, so the colour
        // has to be set back before the question is printed.
        EXPECT_EQ(cellAt(s, 1, 1).attribute, kBrownOnBlack) << typed;
        EXPECT_EQ(cellAt(s, 20, 75).attribute, kBrownOnBlack) << typed;
        EXPECT_EQ(cellAt(s, 21, 1).attribute, kGreyOnBlack) << typed;
        EXPECT_EQ(cellAt(s, 22, 19).attribute, kGreyOnBlack) << typed;
        EXPECT_EQ(s.foreground, 7) << typed;
        EXPECT_EQ(s.background, 0) << typed;
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(rowText(s, row).find("ENTER SATELLITE"), std::string::npos) << typed;
        }
    }
}

TEST(SatelliteGuide, ShowsItsTableInCodePage437) {
    TestConsole test;
    startConsole(test.console, 3);
    // Starting from graphics mode with the cursor on row 3 makes the guide do its own switch to
    // text and its own move to the top.
    afterTheMap(test.console);
    showSatelliteGuide(test.console);
    const ConsoleState& s = test.console.state;

    // The frame: corners, tees and the rules between the columns.
    struct FrameCell {
        int row;
        int column;
        std::uint8_t code;
    };
    // clang-format off
    const FrameCell frame[] = {
        { 1,  1, kTopLeft},
        { 1,  2, kHorizontal},
        { 1, 75, kTopRight},
        { 2,  1, kVertical},
        { 2, 75, kVertical},
        { 3,  1, kLeftTee},
        { 3, 26, kDownTee},
        { 3, 51, kDownTee},
        { 3, 75, kRightTee},
        { 4, 26, kVertical},
        {17, 51, kVertical},
        {19, 26, kVertical},
        {20,  1, kBottomLeft},
        {20, 26, kUpTee},
        {20, 51, kUpTee},
        {20, 74, kHorizontal},
        {20, 75, kBottomRight},
    };
    // clang-format on
    for (const FrameCell& f : frame) {
        // The title on row 2 spans the full width; the inner rules begin at the tees in columns 26
        // and 51 of row 3 and end at those of row 20. That leaves two columns of 24 characters and
        // a last one of 23.
        EXPECT_EQ(cellAt(s, f.row, f.column).code, f.code) << f.row << "," << f.column;
    }

    // Every row of the table is framed on both sides, 75 columns wide; nothing follows it.
    for (int row = 1; row <= 20; ++row) {
        const std::uint8_t left = cellAt(s, row, 1).code;
        const std::uint8_t right = cellAt(s, row, 75).code;
        EXPECT_TRUE(left == kVertical || left == kTopLeft || left == kLeftTee ||
                    left == kBottomLeft)
            << row;
        EXPECT_TRUE(right == kVertical || right == kTopRight || right == kRightTee ||
                    right == kBottomRight)
            << row;
        // Trailing blanks are not counted, so the length is 75 even on the lines that write a
        // space in column 76.
        EXPECT_EQ(rowText(s, row).size(), 75u) << row;
        for (int column = 1; column <= 75; ++column) {
            // An assertion rather than an expectation: a wrong colour stops the test at the first
            // cell instead of reporting up to 1500 of them.
            ASSERT_EQ(cellAt(s, row, column).attribute, kBrownOnBlack) << row << "," << column;
        }
        // Lines 1-9 end with a written space; the cleared cell after lines 10-20 stays grey.
        EXPECT_EQ(cellAt(s, row, 76).attribute, row <= 9 ? kBrownOnBlack : kGreyOnBlack) << row;
        EXPECT_EQ(cellAt(s, row, 76).code, ' ') << row;
    }

    // Entries, each in its place.
    struct Entry {
        int row;
        int column;
        const char* text;
    };
    // clang-format off
    const Entry entries[] = {
        { 2, 17, "SATELLITE GUIDE AS OF APRIL 1986"},
        { 4,  4, "SPACENET 2   69   W"},
        { 4, 30, "SBS 2        97   W"},
        { 4, 54, "SATCOM 3-R   131   W"},
        { 6,  4, "GALAXY  2    74   W"},
        { 7, 54, "AURORA 1     143   W"},
        { 8, 30, "ANIK D      104.5 W"},
        {12, 28, "* MORELOS 1   113.5 W"},
        {15,  4, "GALAXY 3     93.5 W"},
        {16, 30, "TELESTAR303 125   W"},
        {17,  4, "TELSTAR 301  96   W"},
        {18, 53, "* FOOTPRINT DOES NOT"},
        {19, 55, "COVER THE USA"},
    };
    // clang-format on
    for (const Entry& e : entries) {
        const std::string text = e.text;
        // The comparison stops at the entry's own length because the row goes on with the next
        // column. Entries marked with a star start two columns early, so that the name itself
        // lines up: "* MORELOS 1" at column 28 puts the name at 30, under SBS 2.
        EXPECT_EQ(rowText(s, e.row, e.column).substr(0, text.size()), text) << e.row;
    }

    // Row 21, directly below the table, is where the dialogue then prints its question, in the
    // grey that is set again here.
    EXPECT_EQ(s.cursorRow, 21);
    EXPECT_EQ(s.cursorColumn, 1);
    EXPECT_EQ(s.textAttribute, kGreyOnBlack);
}

// Without the clearing, the second table would start below the first one's question, and its
// corners would not stand on rows 1 and 20.
TEST_F(SatelliteEntry, ASecondBareEnterShowsTheGuideAgainOnAClearedScreen) {
    askWith("\r\r99\rW\r");
    EXPECT_EQ(satellite().satLongitude, 99.0f);
    EXPECT_EQ(cellAt(screen(), 1, 1).code, kTopLeft);
    EXPECT_EQ(cellAt(screen(), 20, 1).code, kBottomLeft);
    EXPECT_EQ(rowText(screen(), 21), "DEGREES? 99");
    EXPECT_EQ(rowText(screen(), 22), "(E)AST OR (W)EST? W");
    EXPECT_EQ(rowText(screen(), 23), "");
}

// Spaces around an answer are dropped, but quotes keep both the spaces and the comma inside them.
// No answer is refused for not being E or W, and an empty one is stored as an empty string.
TEST_F(SatelliteEntry, TheSideIsTakenAsTyped) {
    struct Case {
        const char* typed;
        const char* side;
    };
    // clang-format off
    const Case cases[] = {
        {"W\r",          "W"},
        {"w\r",          "w"},
        {"\r",           ""},
        {"X\r",          "X"},
        {"EAST\r",       "EAST"},
        {"  e  \r",      "e"},
        {"\" E, W \"\r", " E, W "},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Asked fresh(std::string("99\r") + c.typed, graphicsMode);
        EXPECT_EQ(fresh.satellite().satSide, c.side) << c.typed;
        EXPECT_EQ(fresh.outcome.kind, EndKind::orderly) << c.typed;
        // Nothing left in the queue shows that the side was read as one answer, up to and
        // including its Enter.
        EXPECT_EQ(fresh.run.session.queuedInputs(), 0u) << c.typed;
    }
}

// An unquoted comma makes two values where one is asked for, so the line is refused. The new
// prompt is a bare "? ", without the question's text, and the refused answer stays on the screen.
TEST_F(SatelliteEntry, ASideWithACommaIsAskedAgain) {
    askWith("99\rE,W\rW\r");
    EXPECT_EQ(satellite().satSide, "W");
    const std::vector<std::string> screenRows = rows();
    EXPECT_EQ(screenRows[4], "(E)AST OR (W)EST? E,W");
    EXPECT_EQ(screenRows[5], "?Redo from start");
    EXPECT_EQ(screenRows[6], "? W");
}

// "9X" is refused as a whole rather than read as 9. The refusal costs two rows, so the side
// question moves from row 5 to row 7.
TEST_F(SatelliteEntry, ABadLongitudeIsAskedAgainWithoutTheLabel) {
    askWith("9X\r99\rW\r");
    EXPECT_EQ(satellite().satLongitude, 99.0f);
    const std::vector<std::string> screenRows = rows();
    EXPECT_EQ(screenRows[3], "DEGREES? 9X");
    EXPECT_EQ(screenRows[4], "?Redo from start");
    EXPECT_EQ(screenRows[5], "? 99");
    EXPECT_EQ(screenRows[6], "(E)AST OR (W)EST? W");
}

TEST_F(SatelliteEntry, RepeatedRefusalsBelowTheGuideScrollItsTopAway) {
    // Three refusals add six rows below row 21; rows 1-24 then hold the guide from its line 6.
    askWith("\rx\rx\rx\r99\rW\r");
    const ConsoleState& s = screen();
    EXPECT_EQ(rowText(s, 1, 4).substr(0, 9), "GALAXY  2");
    EXPECT_EQ(cellAt(s, 15, 1).code, kBottomLeft);
    const char* expectedBelow[] = {
        "DEGREES? x", "?Redo from start", "? x",  "?Redo from start",
        "? x",        "?Redo from start", "? 99", "(E)AST OR (W)EST? W",
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rowText(s, 16 + i), expectedBelow[i]) << "row " << 16 + i;
    }
    // Row 24 is blank because the last Enter scrolled it free for the cursor; the dialogue does
    // not write on row 25.
    EXPECT_EQ(rowText(s, 24), "");
    EXPECT_EQ(rowText(s, 25), "");
    EXPECT_EQ(s.cursorRow, 24);
}

}  // namespace
}  // namespace dishaim
