#include "platform/terminal/terminal_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/code_page_437.h"
#include "console/glyphs.h"
#include "console/screen_text.h"

namespace dishaim {

namespace {

constexpr int kTextColumnsInGraphics = kScreenWidthPx / 8;
constexpr CellStyle kPictureStyle = {97, 40, false};
constexpr CellStyle kInvertedStyle = {30, 107, false};
constexpr CellStyle kHighlightStyle = {30, 103, false};  // black on bright yellow

// ---- Text mode ----------------------------------------------------------------------------------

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
    std::vector<bool> inverted;  // by character: shown under the line editor's cursor block
    int placedColumn = 0;        // the terminal column it is written from
};

using TextCellMap = std::array<std::array<bool, kTextColumnsInGraphics>, kTextRows>;

// The code of the glyph with exactly these pixels: the first code in the order 32-255, 0-31, as
// the screen's text has it.
std::optional<std::uint8_t> codeOfPixels(const Glyph& pixels) {
    static const std::unordered_map<std::uint64_t, std::uint8_t> kCodes = [] {
        std::unordered_map<std::uint64_t, std::uint8_t> codes;
        for (int i = 0; i < 256; ++i) {
            const auto code = static_cast<std::uint8_t>((i + 32) % 256);
            std::uint64_t key = 0;
            for (std::uint8_t line : glyphOf(code)) key = key << 8 | line;
            codes.emplace(key, code);
        }
        return codes;
    }();
    std::uint64_t key = 0;
    for (std::uint8_t line : pixels) key = key << 8 | line;
    const auto found = kCodes.find(key);
    if (found == kCodes.end()) return std::nullopt;
    return found->second;
}

struct CellText {
    std::optional<std::uint8_t> code;
    bool inverted = false;
};

// A cell as text: a glyph, or a glyph under the line editor's cursor block, which is laid over
// it with exclusive-or (the whole cell in overwrite mode, its lower half in insert mode).
CellText cellText(const ConsoleState& state, int row, int column) {
    if (const auto code = graphicsCellCharacter(state, row + 1, column + 1)) return {code, false};
    Glyph pixels = {};
    for (int line = 0; line < 8; ++line) {
        const int y = 8 * row + line;
        pixels[line] = state.displayMemory[8192 * (y % 2) + 80 * (y / 2) + column];
    }
    for (const int firstInvertedLine : {0, 4}) {
        Glyph under = pixels;
        for (int line = firstInvertedLine; line < 8; ++line) under[line] ^= 0xff;
        if (const auto code = codeOfPixels(under)) return {code, true};
    }
    return {};
}

std::vector<TextRun> textRunsOfRow(const ConsoleState& state, int row, TextCellMap& isText) {
    std::array<CellText, kTextColumnsInGraphics> cells = {};
    for (int column = 0; column < kTextColumnsInGraphics; ++column) {
        cells[column] = cellText(state, row, column);
    }
    const auto printable = [&](int column) {
        if (column >= kTextColumnsInGraphics || !cells[column].code) return false;
        return *cells[column].code != ' ' || cells[column].inverted;
    };
    const auto blank = [&](int column) {
        return column < kTextColumnsInGraphics && cells[column].code &&
               *cells[column].code == ' ' && !cells[column].inverted;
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
            run.characters += codePage437ToUnicode(*cells[column].code);
            run.inverted.push_back(cells[column].inverted);
            if (printable(column + 1)) {
                ++column;
            } else if (blank(column + 1) && printable(column + 2)) {
                run.characters += U' ';
                run.inverted.push_back(false);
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

// Each run from the column of its first cell, scaled to the box: a box at least 80 columns wide
// only spreads the runs of a row apart, and keeps each inside it.
void placeRuns(std::vector<TextRun>& runs, PictureBox box) {
    for (TextRun& run : runs) {
        run.placedColumn = run.firstColumn * box.columns / kTextColumnsInGraphics;
    }
}

// ---- Graphics mode: the dots --------------------------------------------------------------------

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

// For each pixel along an axis, the dots whose spans hold it: [first, last].
struct DotRange {
    int first = 0;
    int last = -1;
};

std::vector<DotRange> dotsOfPixels(int dotCount, int pixelCount) {
    std::vector<DotRange> ranges(static_cast<std::size_t>(pixelCount), DotRange{dotCount, -1});
    for (int dot = 0; dot < dotCount; ++dot) {
        const PixelSpan span = spanOfDot(dot, dotCount, pixelCount);
        for (int pixel = span.first; pixel < span.last; ++pixel) {
            ranges[pixel].first = std::min(ranges[pixel].first, dot);
            ranges[pixel].last = std::max(ranges[pixel].last, dot);
        }
    }
    return ranges;
}

// Unicode braille numbers its dots down the left column (1, 2, 3, then 7) and the right (4, 5,
// 6, then 8).
constexpr std::array<std::array<std::uint8_t, 2>, 4> kDotBits = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};

// Lights, for every lit pixel outside the text cells, each dot whose block holds it: the same as
// lighting each dot when any pixel of its block is lit.
void composeDots(const ConsoleState& state, const TextCellMap& isText, PictureBox box,
                 TerminalGrid& grid) {
    const std::vector<DotRange> dotColumns = dotsOfPixels(2 * box.columns, kScreenWidthPx);
    const std::vector<DotRange> dotRows = dotsOfPixels(4 * box.rows, kScreenHeightPx);
    std::vector<std::uint8_t> dots(static_cast<std::size_t>(box.columns * box.rows), 0);
    for (int y = 0; y < kScreenHeightPx; ++y) {
        const int rowOffset = 8192 * (y % 2) + 80 * (y / 2);
        for (int byteColumn = 0; byteColumn < kScreenWidthPx / 8; ++byteColumn) {
            const std::uint8_t byte = state.displayMemory[rowOffset + byteColumn];
            if (byte == 0 || isText[y / 8][byteColumn]) continue;
            for (int bit = 0; bit < 8; ++bit) {
                if (((byte >> (7 - bit)) & 1) == 0) continue;
                const DotRange across = dotColumns[8 * byteColumn + bit];
                const DotRange down = dotRows[y];
                for (int dy = down.first; dy <= down.last; ++dy) {
                    for (int dx = across.first; dx <= across.last; ++dx) {
                        dots[static_cast<std::size_t>((dy / 4) * box.columns + dx / 2)] |=
                            kDotBits[dy % 4][dx % 2];
                    }
                }
            }
        }
    }
    for (int row = 0; row < box.rows; ++row) {
        for (int column = 0; column < box.columns; ++column) {
            const std::uint8_t cellDots =
                dots[static_cast<std::size_t>(row * box.columns + column)];
            if (cellDots != 0) grid.at(row, column).character = brailleCharacter(cellDots);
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
        placeRuns(runs, box);
        const int terminalRow = row * box.rows / kTextRows;
        for (const TextRun& run : runs) {
            for (std::size_t i = 0; i < run.characters.size(); ++i) {
                const int column = run.placedColumn + static_cast<int>(i);
                if (column < 0 || column >= size.columns) continue;
                grid.at(terminalRow, column) = {run.characters[i],
                                                run.inverted[i] ? kInvertedStyle : kPictureStyle};
            }
        }
    }
}

// ---- Too small ----------------------------------------------------------------------------------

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
    // Never narrower than the screen's own 80 columns of text where the terminal has them: at
    // 80x25 every character cell of the screen is one terminal cell, and no line of text is
    // squeezed.
    if (box.columns < kTextColumnsInGraphics && size.columns >= kTextColumnsInGraphics) {
        box.columns = kTextColumnsInGraphics;
    }
    return box;
}

void highlightPixel(TerminalGrid& grid, TerminalSize size, int xPx, int yPx) {
    if (size.columns < kSmallestTerminal.columns || size.rows < kSmallestTerminal.rows) return;
    const PictureBox box = pictureBox(size);
    const int column = std::clamp(xPx, 0, kScreenWidthPx - 1) * box.columns / kScreenWidthPx;
    const int row = std::clamp(yPx, 0, kScreenHeightPx - 1) * box.rows / kScreenHeightPx;
    grid.at(row, column).style = kHighlightStyle;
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
