#include "console/text_output.h"

#include <algorithm>

#include "console/errors.h"
#include "console/glyphs.h"
#include "console/graphics.h"
#include "console/number_text.h"

namespace dishaim {

namespace {

constexpr int kCellHeightPx = 8;
constexpr int kPixelRowBytes = 80;
constexpr int kZoneColumns = 14;
constexpr std::uint8_t kLineEnd = 13;

// The adapter's modes: 0/1 40x25 text, 2/3 80x25 text, 4/5 320x200 four colours, 6 640x200 two
// colours, 7 the monochrome adapter's 80x25 text.
constexpr std::uint8_t kAdapterText40 = 0;
constexpr std::uint8_t kAdapterText80 = 2;
constexpr std::uint8_t kAdapterMedium = 4;
constexpr std::uint8_t kAdapterHigh = 6;
constexpr std::uint8_t kAdapterMonochrome = 7;

// What one request of `setDisplayMode` comes to once its arguments are checked.
struct ModeChoice {
    std::uint8_t adapterMode = kAdapterText80;
    DisplayMode displayMode = DisplayMode::text;
    std::uint8_t lineWidth = 80;
};

// Display-memory bytes across one text cell: 1 at 80 columns, 2 at 40 (the 320-pixel mode packs
// two bits a pixel into the same 80 bytes a pixel row).
int cellBytes(const ConsoleState& state) {
    return kPixelRowBytes / state.lineWidth;
}

int cellByteOffset(const ConsoleState& state, int row, int column, int pixelRow) {
    const int y = kCellHeightPx * (row - 1) + pixelRow;
    return pixelByteOffset(kCellHeightPx * cellBytes(state) * (column - 1), y);
}

// Every pixel of the cell replaced: the glyph's lit, the rest unlit. In the 320-pixel mode a lit
// pixel takes colour 3, both of its bits set.
void drawGlyphCell(ConsoleState& state, int row, int column, std::uint8_t code) {
    const Glyph& glyph = glyphOf(code);
    for (int pixelRow = 0; pixelRow < kCellHeightPx; ++pixelRow) {
        const int offset = cellByteOffset(state, row, column, pixelRow);
        const std::uint8_t bits = glyph[static_cast<std::size_t>(pixelRow)];
        if (cellBytes(state) == 1) {
            state.displayMemory[offset] = bits;
            continue;
        }
        unsigned doubled = 0;
        for (int bit = 7; bit >= 0; --bit) {
            doubled = (doubled << 2) | (((bits >> bit) & 1u) * 3u);
        }
        state.displayMemory[offset] = static_cast<std::uint8_t>(doubled >> 8);
        state.displayMemory[offset + 1] = static_cast<std::uint8_t>(doubled & 0xFFu);
    }
}

void blankTextRow(ConsoleState& state, int row) {
    state.cells[static_cast<std::size_t>(row - 1)].fill(TextCell{' ', state.fillAttribute});
}

void blankPixelRows(ConsoleState& state, int firstY, int lastY) {
    for (int y = firstY; y <= lastY; ++y) {
        auto start = state.displayMemory.begin() + pixelByteOffset(0, y);
        std::fill(start, start + kPixelRowBytes, std::uint8_t{0});
    }
}

void blankWholeScreen(ConsoleState& state) {
    for (int row = 1; row <= kTextRows; ++row) blankTextRow(state, row);
    state.displayMemory.fill(0);
}

// Rows 1-24 up by one; row 24 blanked; row 25 as it is.
void scrollUp(ConsoleState& state) {
    if (state.displayMode == DisplayMode::text) {
        std::copy(state.cells.begin() + 1, state.cells.begin() + kScrollRows, state.cells.begin());
        blankTextRow(state, kScrollRows);
        return;
    }
    const int scrolledHeightPx = kCellHeightPx * kScrollRows;
    for (int y = 0; y + kCellHeightPx < scrolledHeightPx; ++y) {
        auto from = state.displayMemory.begin() + pixelByteOffset(0, y + kCellHeightPx);
        std::copy(from, from + kPixelRowBytes, state.displayMemory.begin() + pixelByteOffset(0, y));
    }
    blankPixelRows(state, scrolledHeightPx - kCellHeightPx, scrolledHeightPx - 1);
}

void lineAdvance(Console& console) {
    ConsoleState& state = console.state;
    state.cursorColumn = 1;
    if (state.cursorRow < kScrollRows) {
        ++state.cursorRow;
        return;
    }
    scrollUp(state);
    state.cursorRow = kScrollRows;
}

void requireByte(int value, const CallSite& site) {
    if (value < 0 || value > 255) raiseError(ErrorCode::IllegalFunctionCall, site);
}

ModeChoice chooseMode(const ConsoleState& state, int mode, int colourBurst, int activePage,
                      int visualPage, const CallSite& site) {
    auto requirePagesBelow = [&](int pageCount) {
        if (activePage >= pageCount || visualPage >= pageCount) {
            raiseError(ErrorCode::IllegalFunctionCall, site);
        }
    };
    switch (mode) {
        case kTextScreen: {
            const bool wide = state.lineWidth == 80;
            requirePagesBelow(wide ? 4 : 8);
            const std::uint8_t base = wide ? kAdapterText80 : kAdapterText40;
            return {static_cast<std::uint8_t>(base + (colourBurst == kColourBurstOff ? 0 : 1)),
                    DisplayMode::text, state.lineWidth};
        }
        case kMediumResolutionScreen:
            // In the 320-pixel mode the argument works the other way round: 0 keeps the colours.
            requirePagesBelow(1);
            return {static_cast<std::uint8_t>(kAdapterMedium + (colourBurst == 0 ? 0 : 1)),
                    DisplayMode::graphics, 40};
        case kHighResolutionScreen:
            requirePagesBelow(1);
            return {kAdapterHigh, DisplayMode::graphics, 80};
        default:
            raiseError(ErrorCode::IllegalFunctionCall, site);
    }
}

// Setting an adapter mode blanks the screen and puts colours and cursor back to their defaults.
void enterAdapterMode(Console& console, const ModeChoice& choice) {
    ConsoleState& state = console.state;
    state.adapterMode = choice.adapterMode;
    state.displayMode = choice.displayMode;
    state.lineWidth = choice.lineWidth;
    state.foreground = colour::kLightGrey;
    state.background = colour::kBlack;
    state.border = colour::kBlack;
    state.textAttribute = 7;
    state.fillAttribute = choice.displayMode == DisplayMode::text ? 7 : 0;
    state.cursorRow = 1;
    state.cursorColumn = 1;
    blankWholeScreen(state);
}

void writeNextZone(Console& console) {
    const int column = console.state.cursorColumn - 1;
    const int intoZone = column % kZoneColumns;
    if (console.state.lineWidth - column >= 2 * kZoneColumns - intoZone) {
        for (int space = intoZone; space < kZoneColumns; ++space) writeCharacter(console, ' ');
    } else {
        writeCharacter(console, kLineEnd);
    }
}

void writeEnding(Console& console, ItemEnding ending) {
    switch (ending) {
        case ItemEnding::none:
            break;
        case ItemEnding::lineEnd:
            writeCharacter(console, kLineEnd);
            break;
        case ItemEnding::nextZone:
            writeNextZone(console);
            break;
    }
}

// A text that does not fit in the rest of the row starts on the next one, unless the cursor is in
// column 1 already; a text longer than a whole row simply runs on into the next.
void writeFitted(Console& console, std::string_view text) {
    const ConsoleState& state = console.state;
    const auto columnsLeft = static_cast<std::size_t>(state.lineWidth - state.cursorColumn + 1);
    if (text.size() > columnsLeft && state.cursorColumn != 1) writeCharacter(console, kLineEnd);
    writeText(console, text);
}

}  // namespace

void startConsole(Console& console, int foundAdapterMode) {
    std::uint8_t textMode = kAdapterText80;
    switch (foundAdapterMode) {
        case 0:
        case 1:
        case 2:
        case 3:
        case kAdapterMonochrome:
            textMode = static_cast<std::uint8_t>(foundAdapterMode);
            break;
        case 4:
        case 5:
            textMode = kAdapterText40;
            break;
        default:
            textMode = kAdapterText80;
            break;
    }
    ConsoleState& state = console.state;
    const std::uint8_t lineWidth = textMode <= 1 ? 40 : 80;
    enterAdapterMode(console, {textMode, DisplayMode::text, lineWidth});
    state.startAdapterMode = textMode;
    state.modeArguments = {};
    state.pattern.clear();
    state.patternPosition = 0;
    state.hardwareCursorVisible = false;
    state.hardwareCursorShape = CursorShape::underline;
}

// Only page 0 is kept: other pages are checked and remembered, and everything is written to and
// shown from the one screen. The program never selects another page.
void setDisplayMode(Console& console, int mode, std::optional<int> colourBurst,
                    std::optional<int> activePage, std::optional<int> visualPage,
                    const CallSite& site) {
    ConsoleState& state = console.state;
    const int burst = colourBurst.value_or(state.modeArguments[1]);
    const int active = activePage.value_or(state.modeArguments[2]);
    const int visual = visualPage.value_or(active);
    for (int argument : {mode, burst, active, visual}) requireByte(argument, site);

    const ModeChoice choice = chooseMode(state, mode, burst, active, visual, site);
    state.modeArguments = {static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(burst),
                           static_cast<std::uint8_t>(active), static_cast<std::uint8_t>(visual)};
    if (choice.adapterMode != state.adapterMode) enterAdapterMode(console, choice);
}

void clearScreen(Console& console) {
    ConsoleState& state = console.state;
    if (state.displayMode == DisplayMode::text) {
        for (int row = 1; row <= kTextRows; ++row) blankTextRow(state, row);
    } else {
        state.displayMemory.fill(0);
    }
    state.cursorRow = 1;
    state.cursorColumn = 1;
}

// The 320-pixel mode's form of the colours (background and palette) is not offered: the program
// never selects that mode, so every graphics mode refuses.
void setColour(Console& console, int foreground, std::optional<int> background,
               std::optional<int> border, const CallSite& site) {
    ConsoleState& state = console.state;
    if (state.displayMode != DisplayMode::text) raiseError(ErrorCode::IllegalFunctionCall, site);
    const int newBackground = background.value_or(state.background);
    // The border as stored carries 16 for a bright background; left out, its colour is kept.
    const int newBorder = border.value_or(state.border % 16);
    if (foreground < 0 || foreground > 31 || newBackground < 0 || newBackground > 15 ||
        newBorder < 0 || newBorder > 15) {
        raiseError(ErrorCode::IllegalFunctionCall, site);
    }
    state.foreground = foreground;
    state.background = newBackground;
    state.border = newBorder + (newBackground >= 8 ? 16 : 0);
    const int attribute = (foreground >= 16 ? 128 : 0) + 16 * (newBackground % 8) + foreground % 16;
    state.textAttribute = static_cast<std::uint8_t>(attribute);
    state.fillAttribute = static_cast<std::uint8_t>(attribute);
}

void moveCursor(Console& console, int row, int column, const CallSite& site) {
    ConsoleState& state = console.state;
    if (row < 1 || row > kTextRows || column < 1 || column > state.lineWidth) {
        raiseError(ErrorCode::IllegalFunctionCall, site);
    }
    state.cursorRow = row;
    state.cursorColumn = column;
}

// Code 13 is the line end; every other code, control codes included, shows its glyph.
void writeCharacter(Console& console, std::uint8_t code) {
    ConsoleState& state = console.state;
    if (code == kLineEnd) {
        lineAdvance(console);
        return;
    }
    if (state.displayMode == DisplayMode::text) {
        state.cells[static_cast<std::size_t>(state.cursorRow - 1)]
                   [static_cast<std::size_t>(state.cursorColumn - 1)] = {code, state.textAttribute};
    } else {
        drawGlyphCell(state, state.cursorRow, state.cursorColumn, code);
    }
    if (++state.cursorColumn > state.lineWidth) lineAdvance(console);
}

void writeText(Console& console, std::string_view text) {
    for (char c : text) writeCharacter(console, static_cast<std::uint8_t>(c));
}

void beginPrint(Console& console) {
    console.state.pattern.clear();
    console.state.patternPosition = 0;
}

void beginPatternPrint(Console& console, std::string_view pattern) {
    console.state.pattern = pattern;
    console.state.patternPosition = 0;
}

void printItem(Console& console, std::string_view text, ItemEnding ending) {
    writeFitted(console, text);
    writeEnding(console, ending);
}

// Each number of a patterned sequence uses the whole pattern from its start.
void printItem(Console& console, float number, ItemEnding ending) {
    if (!console.state.pattern.empty()) {
        writeText(console, formatWithPattern(console.state.pattern, number));
    } else {
        writeFitted(console, formatNumber(number) + " ");
    }
    writeEnding(console, ending);
}

void invertCellPixels(Console& console, int row, int column, int firstPixelRow) {
    ConsoleState& state = console.state;
    if (state.displayMode != DisplayMode::graphics) return;
    for (int pixelRow = std::max(firstPixelRow, 0); pixelRow < kCellHeightPx; ++pixelRow) {
        const int offset = cellByteOffset(state, row, column, pixelRow);
        for (int byte = 0; byte < cellBytes(state); ++byte) {
            state.displayMemory[offset + byte] ^= 0xFFu;
        }
    }
}

}  // namespace dishaim
