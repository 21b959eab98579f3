// The terminal's frames: text cells and their colours, the braille picture and the text laid
// over it, and the update bytes, played on a small model of a terminal.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/glyphs.h"
#include "console/utf8.h"
#include "platform/terminal/terminal_grid.h"
#include "platform/terminal/terminal_screen.h"

namespace dishaim {
namespace {

// ---- A small terminal: cursor moves, SGR, clearing, cursor visibility, UTF-8 text ---------------

struct ModelTerminal {
    // The model starts from a copy of the grid the terminal already shows, so cells an update
    // leaves out keep their old content and can be compared afterwards.
    explicit ModelTerminal(const TerminalGrid& start) : grid(start) {}

    // Applies update bytes the way a terminal would: an ESC hands over to playSequence, which
    // returns the index just past its sequence, and anything else is decoded as one UTF-8
    // character and stored with the current pen. A failed ASSERT leaves only this function, so the
    // calling test goes on to its own comparisons.
    void play(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            if (bytes[i] == '\x1b') {
                i = playSequence(bytes, i);
                continue;
            }
            // A frame is well-formed UTF-8 throughout.
            const Utf8Decode next = decodeUtf8(bytes.substr(i));
            ASSERT_EQ(next.status, Utf8Status::character) << "at byte " << i;
            const char32_t value = next.character;
            i += next.lengthBytes;
            ASSERT_LT(row, grid.rows);
            ASSERT_LT(column, grid.columns);
            grid.at(row, column) = {value, pen};
            ++charactersWritten;
            // The position stays in the last column after a write there instead of wrapping, so
            // bytes meant for the next row need a cursor move of their own.
            if (column + 1 < grid.columns) ++column;
        }
    }

    // Reads one CSI sequence starting at the ESC and applies it to the model. It checks with
    // EXPECT because GoogleTest's ASSERT macros need a function returning void.
    std::size_t playSequence(std::string_view bytes, std::size_t start) {
        std::size_t i = start + 1;
        EXPECT_EQ(bytes[i], '[');
        ++i;
        std::string parameters;
        // The accepted range '0' to '?' covers digits, ';' and the private marker '?'. The space
        // is taken as well, so the cursor shape sequence arrives as "1 " with the final byte 'q'.
        while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '?') || bytes[i] == ' ')) {
            parameters += bytes[i++];
        }
        const char final = bytes[i];
        // Starting with one zero means an empty parameter list reads as {0}. "12;40" gives {12,
        // 40}, and "?25" gives {25} because the '?' is passed over.
        std::vector<int> numbers(1, 0);
        for (char c : parameters) {
            if (c == ';') {
                numbers.push_back(0);
            } else if (c >= '0' && c <= '9') {
                numbers.back() = numbers.back() * 10 + (c - '0');
            }
        }
        // Positions in the bytes are 1-based and the model's are 0-based: "5;10" sets row 4,
        // column 9. With fewer than two numbers the position goes to the top left.
        if (final == 'H') {
            row = numbers.size() > 1 ? numbers[0] - 1 : 0;
            column = numbers.size() > 1 ? numbers[1] - 1 : 0;
        } else if (final == 'm') {
            // Each colour sequence rebuilds the pen from the default colours (39 and 49) without
            // blink, so it has to state the whole style: "93;41;5" gives blinking yellow on red,
            // while "93" alone drops an earlier background.
            pen = CellStyle{39, 49, false};
            for (int n : numbers) {
                if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97))
                    pen.foreground = static_cast<std::uint8_t>(n);
                if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107))
                    pen.background = static_cast<std::uint8_t>(n);
                if (n == 5) pen.blink = true;
            }
        } else if (final == 'J') {
            // Erasing resets the cells whatever the parameter is and leaves the write position
            // where it was.
            for (GridCell& cell : grid.cells) cell = GridCell{};
        } else if (final == 'h' && parameters == "?25") {
            // The visible cursor takes the write position at the moment it is shown. Later moves
            // and text don't carry it along, so an update has to move to the cursor's place first
            // and show it afterwards.
            grid.cursor.visible = true;
            grid.cursor.row = row;
            grid.cursor.column = column;
        } else if (final == 'l' && parameters == "?25") {
            grid.cursor.visible = false;
        } else if (final == 'q') {
            grid.cursor.shape =
                parameters == "1 " ? CursorShape::halfBlock : CursorShape::underline;
        }
        // Steps over the final byte too; a sequence with a final byte not handled above changes
        // nothing.
        return i + 1;
    }

    TerminalGrid grid;
    // The 0-based place where the next character goes. It is separate from grid.cursor, which
    // holds the place where the cursor was last shown.
    int row = 0;
    int column = 0;
    CellStyle pen = {};
    // Counts printed characters but not escape sequences, so a test can tell whether unchanged
    // cells were rewritten.
    int charactersWritten = 0;
};

// The row as UTF-8 with trailing spaces removed, so expected strings needn't be padded to the
// grid's width; a blank row gives "".
std::string rowText(const TerminalGrid& grid, int row) {
    std::string text;
    for (int column = 0; column < grid.columns; ++column) {
        appendUtf8(text, grid.at(row, column).character);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// ---- Screens to compose ----------------------------------------------------------------------

ConsoleState graphicsScreen() {
    ConsoleState state;
    state.displayMode = DisplayMode::graphics;
    state.adapterMode = 6;
    return state;
}

// Lights one pixel, 0-based, in the interlaced graphics memory: even lines start at offset 0, odd
// lines at 8192, with 80 bytes a line and the leftmost pixel in the high bit. Pixel (333, 101) is
// bit 0x04 of byte 8192 + 80 * 50 + 41 = 12233. The OR keeps the other pixels of that byte.
void setPixel(ConsoleState& state, int x, int y) {
    const int offset = 8192 * (y % 2) + 80 * (y / 2) + x / 8;
    state.displayMemory[offset] =
        static_cast<std::uint8_t>(state.displayMemory[offset] | (0x80 >> (x % 8)));
}

// Draws text into the graphics memory as the glyphs of its cells, from (row, column), 1-based.
void drawText(ConsoleState& state, int row, int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphOf(static_cast<std::uint8_t>(text[i]));
        for (int line = 0; line < 8; ++line) {
            const int y = 8 * (row - 1) + line;
            // A glyph line is exactly one byte because text columns are 8 pixels wide. The byte is
            // replaced, not merged, so new text overwrites what was there. Text must end by column
            // 80, or it runs into the bytes of another pixel line.
            const int offset = 8192 * (y % 2) + 80 * (y / 2) + column - 1 + static_cast<int>(i);
            state.displayMemory[offset] = glyph[line];
        }
    }
}

// The braille block's 256 patterns, including the empty one, U+2800.
bool isBraille(char32_t c) {
    return c >= 0x2800 && c <= 0x28ff;
}

// The low eight bits of a braille code stand for its eight dots, so counting the set bits counts
// the dots: U+28FF adds 8, U+2801 adds 1 and U+2800 adds none.
int litDots(const TerminalGrid& grid) {
    int dots = 0;
    for (const GridCell& cell : grid.cells) {
        if (isBraille(cell.character))
            dots += std::popcount(static_cast<unsigned>(cell.character - 0x2800));
    }
    return dots;
}

// ---- Text mode ----------------------------------------------------------------------------------

TEST(TerminalFrame, TextAttributesBecomeAnsiColoursWithBrightForegroundsAndBlink) {
    struct Case {
        std::uint8_t attribute;
        CellStyle style;
    };
    // clang-format off
    const Case cases[] = {
        {0x07, {37, 40, false}},  // light grey on black
        {0x06, {33, 40, false}},  // brown: ANSI's dark yellow
        {0x01, {34, 40, false}},  // the adapter's blue is ANSI 4
        {0x04, {31, 40, false}},  // and its red ANSI 1
        {0x03, {36, 40, false}},  // cyan
        {0x08, {90, 40, false}},  // dark grey: bright black
        {0x0E, {93, 40, false}},  // yellow
        {0x0F, {97, 40, false}},  // white
        {0x1F, {97, 44, false}},  // white on blue
        {0x71, {34, 47, false}},  // blue on light grey
        {0x8F, {97, 40, true}},   // blinking white
        {0xCE, {93, 41, true}},   // blinking yellow on red
    };
    // clang-format on
    for (const Case& c : cases) {
        // The low four bits are the foreground, the next three the background and the top bit is
        // blink. In 0xCE, foreground 14 becomes 93, background 4 (red) becomes 41, and the top bit
        // sets blink. The attribute is widened to int so that a failure prints a number, not a
        // character.
        EXPECT_EQ(textCellStyle(c.attribute), c.style) << "attribute " << int{c.attribute};
    }
}

TEST(TerminalFrame, TheTextScreenIsItsCellsAtTheTopLeftWithTheCursorWhereTheConsoleShowsIt) {
    ConsoleState state;
    state.cells[0][0] = {201, 0x06};  // ╔ in brown
    state.cells[0][79] = {'Z', 0x8F};
    state.cells[24][0] = {'A', 0x07};
    state.cells[12][40] = {0, 0x07};  // code 0 shows as a space
    state.hardwareCursorVisible = true;
    // The console counts the cursor's row and column from 1 and the grid from 0, so (22, 7) is
    // expected at (21, 6).
    state.cursorRow = 22;
    state.cursorColumn = 7;
    state.hardwareCursorShape = CursorShape::halfBlock;

    // A terminal larger than 80x25 leaves cells to the right of and below the text screen, which
    // are checked for staying untouched.
    const TerminalGrid grid = composeScreen(state, {100, 30});
    ASSERT_EQ(grid.columns, 100);
    ASSERT_EQ(grid.rows, 30);
    EXPECT_EQ(grid.at(0, 0), (GridCell{U'╔', {33, 40, false}}));
    EXPECT_EQ(grid.at(0, 79), (GridCell{U'Z', {97, 40, true}}));
    EXPECT_EQ(grid.at(24, 0), (GridCell{U'A', {37, 40, false}}));
    EXPECT_EQ(grid.at(12, 40).character, U' ');
    EXPECT_EQ(grid.at(0, 80), GridCell{});  // beyond the 80 columns: the terminal's own colours
    EXPECT_EQ(grid.at(25, 0), GridCell{});
    EXPECT_EQ(grid.cursor, (GridCursor{true, 21, 6, CursorShape::halfBlock}));

    state.hardwareCursorVisible = false;
    EXPECT_FALSE(composeScreen(state, {80, 25}).cursor.visible);
}

TEST(TerminalFrame, BelowEightyByTwentyFiveOneLineAsksForALargerWindow) {
    // clang-format off
    const TerminalSize sizes[] = {
        {79, 25},
        {80, 24},
        {40, 10}
    };
    // clang-format on
    for (const TerminalSize size : sizes) {
        // The sizes are too narrow, too short, and both. The checked phrase is 39 characters long,
        // so it fits even the 40-column terminal.
        const TerminalGrid grid = composeScreen(ConsoleState{}, size);
        EXPECT_TRUE(rowText(grid, 0).starts_with("Please make the terminal at least 80x25"))
            << size.columns << "x" << size.rows << ": " << rowText(grid, 0);
        for (int row = 1; row < grid.rows; ++row) EXPECT_EQ(rowText(grid, row), "") << row;
    }
}

// ---- Graphics mode ------------------------------------------------------------------------------

TEST(TerminalFrame, ThePictureBoxIsTheLargestFourToThreeBoxThatFits) {
    struct Case {
        TerminalSize size;
        PictureBox box;
    };
    // clang-format off
    const Case cases[] = {
        {{160, 50},  {133, 50}},  // limited by the height
        {{80, 25},   {80, 25}},   // never narrower than the screen's 80 columns of text
        {{90, 28},   {80, 28}},
        {{200, 50},  {133, 50}},
        {{100, 100}, {100, 38}},  // limited by the width
        {{80, 40},   {80, 30}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The expected boxes treat a terminal cell as twice as tall as it is wide, so 4:3 means 8
        // columns to 3 rows. 50 rows give 133 columns, and 100 columns give 37.5, rounded to 38
        // rows. For 28 rows the ratio gives about 75 columns, which the minimum raises to 80.
        const PictureBox box = pictureBox(c.size);
        EXPECT_EQ(box.columns, c.box.columns) << c.size.columns << "x" << c.size.rows;
        EXPECT_EQ(box.rows, c.box.rows) << c.size.columns << "x" << c.size.rows;
    }
}

TEST(TerminalFrame, EveryLonePixelLightsADotNearItsPlaceAtEverySize) {
    // clang-format off
    const TerminalSize sizes[] = {
        { 80, 25},
        {160, 50},
        {300, 80},
        { 90, 60}
    };
    // clang-format on
    for (const TerminalSize size : sizes) {
        const PictureBox box = pictureBox(size);
        // Pixels along the four edges (every fifth, so every phase of the scaling comes up), and
        // a coarse grid over the inside.
        std::vector<std::pair<int, int>> pixels;
        for (int x = 0; x < kScreenWidthPx; x += 5) {
            pixels.push_back({x, 0});
            pixels.push_back({x, kScreenHeightPx - 1});
        }
        for (int y = 0; y < kScreenHeightPx; y += 5) {
            pixels.push_back({0, y});
            pixels.push_back({kScreenWidthPx - 1, y});
        }
        // Steps of five end at x = 635 and y = 195, so the loops above miss the bottom right
        // corner.
        pixels.push_back({kScreenWidthPx - 1, kScreenHeightPx - 1});
        // Steps of 11 and 29 share no factor with 8, so these pixels fall at varying places within
        // the 8x8 text cells.
        for (int y = 3; y < kScreenHeightPx; y += 11) {
            for (int x = 6; x < kScreenWidthPx; x += 29) pixels.push_back({x, y});
        }
        for (const auto& [x, y] : pixels) {
            {
                // A fresh screen for each pixel keeps it alone, so any dot found must come from
                // it.
                ConsoleState state = graphicsScreen();
                setPixel(state, x, y);
                const TerminalGrid grid = composeScreen(state, size);
                // At least one dot rather than exactly one: in a large terminal the box has more
                // dot rows than the screen has pixel lines, so one pixel may light several.
                ASSERT_GE(litDots(grid), 1)
                    << size.columns << "x" << size.rows << " pixel " << x << "," << y;
                // The lit cell is where the pixel lies in the box, to a cell.
                int litRow = -1;
                int litColumn = -1;
                for (int row = 0; row < grid.rows; ++row) {
                    for (int column = 0; column < grid.columns; ++column) {
                        if (isBraille(grid.at(row, column).character)) {
                            litRow = row;
                            litColumn = column;
                        }
                    }
                }
                // Centres are compared with centres. At 80x25, pixel (639, 199) is expected at
                // column 79.94 and row 24.94, and its cell (79, 24) has its centre at 79.5 and
                // 24.5, within the one-cell tolerance.
                const double expectedColumn = (x + 0.5) * box.columns / kScreenWidthPx;
                const double expectedRow = (y + 0.5) * box.rows / kScreenHeightPx;
                EXPECT_NEAR(litColumn + 0.5, expectedColumn, 1.0) << "pixel " << x << "," << y;
                EXPECT_NEAR(litRow + 0.5, expectedRow, 1.0) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(TerminalFrame, AOnePixelLineStaysUnbrokenAtTheSmallestSize) {
    ConsoleState state = graphicsScreen();
    for (int x = 0; x < kScreenWidthPx; ++x) setPixel(state, x, 101);  // a line through cells
    for (int y = 0; y < kScreenHeightPx; ++y) setPixel(state, 333, y);
    const TerminalGrid grid = composeScreen(state, {80, 25});
    const PictureBox box = pictureBox({80, 25});
    // Whole-number division gives the cell holding each line: 101 * 25 / 200 is row 12, and 333 *
    // 80 / 640 is column 41.
    const int lineRow = 101 * box.rows / kScreenHeightPx;
    const int lineColumn = 333 * box.columns / kScreenWidthPx;
    for (int column = 0; column < box.columns; ++column) {
        EXPECT_TRUE(isBraille(grid.at(lineRow, column).character) ||
                    grid.at(lineRow, column).character == U'─')
            << "column " << column;
    }
    for (int row = 0; row < box.rows; ++row) {
        EXPECT_TRUE(isBraille(grid.at(row, lineColumn).character)) << "row " << row;
    }
}

TEST(TerminalFrame, GlyphCellsAreTextAtTheirPlacesAndLightNoDots) {
    ConsoleState state = graphicsScreen();
    drawText(state, 1, 1, "LATITUDE");
    drawText(state, 1, 15, " 60.00");
    drawText(state, 2, 15, "100.00");
    drawText(state, 4, 1, "DEGREES? 99");

    // 160x50: a box of 133x50, two terminal rows a text row; column c lands on (c-1)*133/80.
    TerminalGrid grid = composeScreen(state, {160, 50});
    EXPECT_EQ(litDots(grid), 0);
    // Only the start of a run of text is scaled; its characters stay side by side. Column 15 lands
    // on 14 * 133 / 80 = 23, where the leading space goes, so "60.00" begins at column 24: 8
    // letters and 16 spaces.
    EXPECT_EQ(rowText(grid, 0), "LATITUDE" + std::string(16, ' ') + "60.00");
    // Text takes the first of the two terminal rows of its text row and leaves the second blank.
    EXPECT_EQ(rowText(grid, 1), "");
    EXPECT_EQ(rowText(grid, 2), std::string(23, ' ') + "100.00");
    EXPECT_EQ(rowText(grid, 6), "DEGREES? 99");
    EXPECT_EQ(grid.at(0, 0).style, (CellStyle{97, 40, false}));

    // 80x25: a box of 80x25, each text cell one terminal cell.
    grid = composeScreen(state, {80, 25});
    EXPECT_EQ(rowText(grid, 0), "LATITUDE" + std::string(7, ' ') + "60.00");
    EXPECT_EQ(rowText(grid, 1), std::string(14, ' ') + "100.00");
    EXPECT_EQ(rowText(grid, 3), "DEGREES? 99");
}

TEST(TerminalFrame, AtEightyByTwentyFiveEveryRowStandsAtItsOwnColumns) {
    ConsoleState state = graphicsScreen();
    const std::string prompt = "ENTER SATELLITE LONGITUDE (IF DATA IS UNKNOWN JUST TAP RETURN)";
    drawText(state, 3, 1, prompt);
    // The prompt fills columns 1 to 62, so "AB" at column 66 stands after exactly three blanks. A
    // shift of either run would change that gap.
    drawText(state, 3, 66, "AB");
    const std::string fullRow(80, 'X');
    drawText(state, 5, 1, fullRow);
    // Two runs three blanks apart over the whole row.
    drawText(state, 7, 1, std::string(40, 'X'));
    // The Xs end at column 40 and 37 Ys from column 44 end at column 80, so the row is used to its
    // last cell.
    drawText(state, 7, 44, std::string(37, 'Y'));

    const TerminalGrid grid = composeScreen(state, {80, 25});
    EXPECT_EQ(rowText(grid, 2), prompt + "   AB");
    EXPECT_EQ(rowText(grid, 4), fullRow);
    EXPECT_EQ(rowText(grid, 6), std::string(40, 'X') + "   " + std::string(37, 'Y'));
    // A box's width of picture around text: dots next to text are kept, the text's pixels are not.
    EXPECT_EQ(litDots(grid), 0);
}

TEST(TerminalFrame, ACharacterUnderTheLineEditorsBlockIsShownInReverseVideo) {
    constexpr CellStyle kPlain = {97, 40, false};
    constexpr CellStyle kReverse = {30, 107, false};
    for (const int firstInvertedLine : {0, 4}) {  // overwrite and insert mode
        ConsoleState state = graphicsScreen();
        drawText(state, 4, 1, "DEGREES? 12");
        for (int line = firstInvertedLine; line < 8; ++line) {
            const int y = 8 * 3 + line;
            state.displayMemory[8192 * (y % 2) + 80 * (y / 2) + 9] ^= 0xff;  // the cell of "1"
        }
        const TerminalGrid grid = composeScreen(state, {160, 50});
        EXPECT_EQ(rowText(grid, 6), "DEGREES? 12") << firstInvertedLine;
        EXPECT_EQ(grid.at(6, 9).style, kReverse) << firstInvertedLine;
        // The "2" right after the block keeps the plain style, so the reverse video must not
        // spread along the run.
        EXPECT_EQ(grid.at(6, 10).style, kPlain) << firstInvertedLine;
        EXPECT_EQ(litDots(grid), 0) << firstInvertedLine;
    }
}

TEST(TerminalFrame, PixelsBesideTextStillShowAsDots) {
    ConsoleState state = graphicsScreen();
    drawText(state, 10, 10, "N");
    for (int x = 100; x < 140; ++x) setPixel(state, x, 79);  // the row of cells above, not glyphs
    const TerminalGrid grid = composeScreen(state, {160, 50});
    EXPECT_GT(litDots(grid), 0);
    // Text row 10 is terminal row 9 * 2 = 18, and column 10 lands on 9 * 133 / 80 = 14.
    EXPECT_EQ(grid.at(18, 9 * 133 / 80).character, U'N');
}

// ---- The update bytes ---------------------------------------------------------------------------

TerminalGrid randomGrid(std::mt19937& random, int columns, int rows) {
    TerminalGrid grid = blankGrid(columns, rows);
    // These take one, two or three bytes in UTF-8, so an update that confused bytes with columns
    // would put later cells in the wrong place.
    const char32_t characters[] = {U' ', U'a', U'╬', U'⣿', U'⠁', U'é'};
    const std::uint8_t foregrounds[] = {37, 33, 97};
    for (GridCell& cell : grid.cells) {
        // About two thirds of the cells stay blank, which leaves gaps between the filled ones. A
        // filled cell may still hold a space, but in a style of its own.
        if (random() % 3 != 0) continue;
        cell.character = characters[random() % std::size(characters)];
        cell.style = {foregrounds[random() % 3], static_cast<std::uint8_t>(random() % 2 ? 40 : 44),
                      random() % 5 == 0};
    }
    grid.cursor = {random() % 2 == 0, static_cast<int>(random() % rows),
                   static_cast<int>(random() % columns),
                   random() % 2 ? CursorShape::underline : CursorShape::halfBlock};
    return grid;
}

// Compares by index, so both grids must have the same size.
int differingCells(const TerminalGrid& a, const TerminalGrid& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i) count += a.cells[i] == b.cells[i] ? 0 : 1;
    return count;
}

TEST(TerminalFrame, AnUpdateTurnsTheShownGridIntoTheWantedOneWritingOnlyChangedCells) {
    // The fixed seed repeats the same grids on each run, so a trial number in a failure message is
    // enough to reproduce it.
    std::mt19937 random(1986);
    for (int trial = 0; trial < 200; ++trial) {
        const TerminalGrid shown = randomGrid(random, 30, 8);
        TerminalGrid wanted = shown;
        // A few changes, or a whole new grid.
        if (trial % 4 == 0) {
            wanted = randomGrid(random, 30, 8);
        } else {
            // The number of changes runs from 0 to 6; trial 7, for instance, changes no cell.
            for (int k = 0; k < trial % 7; ++k) {
                GridCell& cell = wanted.cells[random() % wanted.cells.size()];
                // randomGrid uses neither 'x' nor 'y', so a changed cell differs from the shown
                // one even if it is picked again: the first pick gives 'x', the second 'y'.
                cell.character = cell.character == U'x' ? U'y' : U'x';
                if (k % 2) cell.style.blink = !cell.style.blink;
            }
        }
        ModelTerminal terminal(shown);
        terminal.play(frameUpdate(shown, wanted));
        // Equality checks both directions: a higher count means unchanged cells were rewritten, a
        // lower one that a change was missed.
        EXPECT_EQ(terminal.charactersWritten, differingCells(shown, wanted)) << "trial " << trial;
        for (std::size_t i = 0; i < wanted.cells.size(); ++i) {
            ASSERT_EQ(terminal.grid.cells[i], wanted.cells[i])
                << "trial " << trial << " cell " << i;
        }
        EXPECT_EQ(terminal.grid.cursor.visible, wanted.cursor.visible) << "trial " << trial;
        // The model doesn't record a position for a hidden cursor, so place and shape are compared
        // only when the cursor is to be seen.
        if (wanted.cursor.visible) {
            EXPECT_EQ(terminal.grid.cursor, wanted.cursor) << "trial " << trial;
        }
    }
}

TEST(TerminalFrame, NothingIsWrittenWhenNothingChangedAndEverythingWhenTheSizeChanged) {
    std::mt19937 random(7);
    const TerminalGrid grid = randomGrid(random, 20, 5);
    EXPECT_EQ(frameUpdate(grid, grid), "");

    // Unknown (size 0) or another size: the terminal is cleared and drawn whole.
    for (const TerminalGrid& shown : {TerminalGrid{}, blankGrid(21, 5)}) {
        // The terminal starts with random content that the shown grid knows nothing of, so
        // anything the update fails to clear or overwrite turns up in the comparison.
        ModelTerminal terminal(randomGrid(random, 20, 5));
        const std::string update = frameUpdate(shown, grid);
        // The model clears on any erase parameter, so the exact whole-screen form is looked for in
        // the bytes themselves.
        EXPECT_NE(update.find("\x1b[2J"), std::string::npos);
        terminal.play(update);
        for (std::size_t i = 0; i < grid.cells.size(); ++i) {
            ASSERT_EQ(terminal.grid.cells[i], grid.cells[i]) << "cell " << i;
        }
    }
}

}  // namespace
}  // namespace dishaim
