#include "platform/terminal/terminal_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "console/code_page_437.h"
#include "console/screen_text.h"

namespace dishaim {

namespace {

constexpr int kTextColumnsInGraphics = kScreenWidthPx / 8;
constexpr CellStyle kPictureStyle = {97, 40, false};

// ---- Text mode
// -----------------------------------------------------------------------------------

void composeText(const ConsoleState& state, TerminalGrid& grid) {
    const int columns = std::min<int>(state.lineWidth, kMaxLineWidth);
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const TextCell& cell = state.cells[row][column];
            grid.at(row, column) = {codePage437ToUnicode(cell.code), textCellStyle(cell.attribute)};
        }
    }
    if (state.hardwareCursorVisible) {
        grid.cursor = {true, state.cursorRow - 1, state.cursorColumn - 1,
                       state.hardwareCursorShape};
    }
}

// ---- Graphics mode: the text of the picture --------------------------------------------------

// A stretch of one text row whose cells hold glyphs exactly: words with single blanks between.
struct TextRun {
    int firstColumn = 0;  // 0-based text column
    std::u32string characters;
    int placedColumn = 0;  // the terminal column it is written from
};

using TextCellMap = std::array<std::array<bool, kTextColumnsInGraphics>, kTextRows>;

std::vector<TextRun> textRunsOfRow(const ConsoleState& state, int row, TextCellMap& isText) {
    std::array<std::optional<std::uint8_t>, kTextColumnsInGraphics> codes = {};
    for (int column = 0; column < kTextColumnsInGraphics; ++column) {
        codes[column] = graphicsCellCharacter(state, row + 1, column + 1);
    }
    const auto printable = [&](int column) {
        return column < kTextColumnsInGraphics && codes[column] && *codes[column] != ' ';
    };
    const auto blank = [&](int column) {
        return column < kTextColumnsInGraphics && codes[column] && *codes[column] == ' ';
    };
    std::vector<TextRun> runs;
    int column = 0;
    while (column < kTextColumnsInGraphics) {
        if (!printable(column)) {
            ++column;
            continue;
        }
        TextRun run;
        run.firstColumn = column;
        for (;;) {
            isText[row][column] = true;
            run.characters += codePage437ToUnicode(*codes[column]);
            if (printable(column + 1)) {
                ++column;
            } else if (blank(column + 1) && printable(column + 2)) {
                run.characters += U' ';
                column += 2;
            } else {
                break;
            }
        }
        runs.push_back(std::move(run));
        ++column;
    }
    return runs;
}

// Each run from the column of its first cell, at least one blank after the run before it, then
// pushed left where the terminal's right edge would cut it.
void placeRuns(std::vector<TextRun>& runs, PictureBox box, int terminalColumns) {
    int nextFree = 0;
    for (TextRun& run : runs) {
        const int wanted = run.firstColumn * box.columns / kTextColumnsInGraphics;
        run.placedColumn = std::max(wanted, nextFree);
        nextFree = run.placedColumn + static_cast<int>(run.characters.size()) + 1;
    }
    int limit = terminalColumns;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const int length = static_cast<int>(run->characters.size());
        run->placedColumn = std::min(run->placedColumn, limit - length);
        limit = run->placedColumn - 1;
    }
}

// ---- Graphics mode: the dots
// ---------------------------------------------------------------------

bool pixelAt(const ConsoleState& state, int x, int y) {
    const int offset = 8192 * (y % 2) + 80 * (y / 2) + x / 8;
    return (state.displayMemory[offset] >> (7 - x % 8)) & 1;
}

// The pixels [first, last) that dot `index` of `dotCount` covers: never none, so every pixel
// belongs to some dot even where dots are finer than pixels.
struct PixelSpan {
    int first = 0;
    int last = 0;
};

PixelSpan spanOfDot(int index, int dotCount, int pixelCount) {
    const int first = std::min(index * pixelCount / dotCount, pixelCount - 1);
    const int last = std::max((index + 1) * pixelCount / dotCount, first + 1);
    return {first, last};
}

// Unicode braille numbers its dots down the left column (1, 2, 3, then 7) and the right (4, 5,
// 6, then 8).
constexpr std::array<std::array<std::uint8_t, 2>, 4> kDotBits = {
    {
     {0x01, 0x08},
     {0x02, 0x10},
     {0x04, 0x20},
     {0x40, 0x80},
     }
};

void composeDots(const ConsoleState& state, const TextCellMap& isText, PictureBox box,
                 TerminalGrid& grid) {
    const int dotColumns = 2 * box.columns;
    const int dotRows = 4 * box.rows;
    // Lit pixels of the picture, text cells left out, by pixel row.
    std::vector<std::vector<bool>> lit(kScreenHeightPx, std::vector<bool>(kScreenWidthPx, false));
    for (int y = 0; y < kScreenHeightPx; ++y) {
        for (int x = 0; x < kScreenWidthPx; ++x) {
            lit[y][x] = !isText[y / 8][x / 8] && pixelAt(state, x, y);
        }
    }
    std::vector<PixelSpan> columnSpans(static_cast<std::size_t>(dotColumns));
    for (int dx = 0; dx < dotColumns; ++dx) {
        columnSpans[dx] = spanOfDot(dx, dotColumns, kScreenWidthPx);
    }
    for (int dy = 0; dy < dotRows; ++dy) {
        const PixelSpan rows = spanOfDot(dy, dotRows, kScreenHeightPx);
        for (int dx = 0; dx < dotColumns; ++dx) {
            const PixelSpan columns = columnSpans[dx];
            bool any = false;
            for (int y = rows.first; y < rows.last && !any; ++y) {
                for (int x = columns.first; x < columns.last && !any; ++x) any = lit[y][x];
            }
            if (!any) continue;
            GridCell& cell = grid.at(dy / 4, dx / 2);
            const std::uint8_t dots =
                cell.character == U' ' ? 0 : static_cast<std::uint8_t>(cell.character - 0x2800);
            cell.character = brailleCharacter(dots | kDotBits[dy % 4][dx % 2]);
        }
    }
}

void composeGraphics(const ConsoleState& state, TerminalSize size, TerminalGrid& grid) {
    const PictureBox box = pictureBox(size);
    for (int row = 0; row < box.rows; ++row) {
        for (int column = 0; column < box.columns; ++column)
            grid.at(row, column).style = kPictureStyle;
    }
    TextCellMap isText = {};
    std::vector<std::vector<TextRun>> runsByRow;
    for (int row = 0; row < kTextRows; ++row)
        runsByRow.push_back(textRunsOfRow(state, row, isText));
    composeDots(state, isText, box, grid);
    for (int row = 0; row < kTextRows; ++row) {
        std::vector<TextRun>& runs = runsByRow[row];
        placeRuns(runs, box, size.columns);
        const int terminalRow = row * box.rows / kTextRows;
        for (const TextRun& run : runs) {
            for (std::size_t i = 0; i < run.characters.size(); ++i) {
                const int column = run.placedColumn + static_cast<int>(i);
                if (column < 0 || column >= size.columns) continue;
                grid.at(terminalRow, column) = {run.characters[i], kPictureStyle};
            }
        }
    }
}

// ---- Too small
// -----------------------------------------------------------------------------------

void composeTooSmall(TerminalSize size, TerminalGrid& grid) {
    const std::string message = "Please make the terminal at least 80x25 (it is " +
                                std::to_string(size.columns) + "x" + std::to_string(size.rows) +
                                ")";
    for (int column = 0; column < size.columns && column < static_cast<int>(message.size());
         ++column) {
        grid.at(0, column).character = static_cast<char32_t>(message[column]);
    }
}

}  // namespace

PictureBox pictureBox(TerminalSize size) {
    PictureBox box = {(8 * size.rows + 1) / 3, size.rows};
    if (box.columns > size.columns) box = {size.columns, (3 * size.columns + 4) / 8};
    return box;
}

char32_t brailleCharacter(std::uint8_t dots) {
    return static_cast<char32_t>(0x2800 + dots);
}

CellStyle textCellStyle(std::uint8_t attribute) {
    // The adapter counts blue, green, red; ANSI counts red, green, blue.
    constexpr std::array<std::uint8_t, 8> kAnsiOfAdapter = {0, 4, 2, 6, 1, 5, 3, 7};
    const int foreground = attribute & 0x0f;
    const int background = (attribute >> 4) & 0x07;
    const int foregroundBase = foreground >= 8 ? 90 : 30;
    return CellStyle{static_cast<std::uint8_t>(foregroundBase + kAnsiOfAdapter[foreground & 7]),
                     static_cast<std::uint8_t>(40 + kAnsiOfAdapter[background]),
                     (attribute & 0x80) != 0};
}

TerminalGrid composeScreen(const ConsoleState& state, TerminalSize size) {
    TerminalGrid grid = blankGrid(std::max(size.columns, 0), std::max(size.rows, 0));
    if (size.columns < kSmallestTerminal.columns || size.rows < kSmallestTerminal.rows) {
        if (size.columns > 0 && size.rows > 0) composeTooSmall(size, grid);
        return grid;
    }
    if (state.displayMode == DisplayMode::text) {
        composeText(state, grid);
    } else {
        composeGraphics(state, size, grid);
    }
    return grid;
}

}  // namespace dishaim
