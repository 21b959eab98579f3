/*
 * Reads the console's contents back as UTF-8 text in either display mode. Text cells are
 * translated straight from their codes, while graphics cells are first cut out of display memory
 * as eight bytes and matched against the glyph table. Rows are built and trimmed one at a time,
 * then joined, so that every row, even a blank one, ends with a line feed. The state is only read.
 */
#include "console/screen_text.h"

#include "console/code_page_437.h"
#include "console/glyphs.h"
#include "console/utf8.h"

namespace dishaim {

namespace {

// The eight pixel-row bytes of a graphics cell (columns are byte-aligned: 8 pixels a cell).
Glyph graphicsCell(const ConsoleState& state, int row, int column) {
    Glyph cell = {};
    for (int line = 0; line < 8; ++line) {
        const int y = 8 * (row - 1) + line;
        const int offset = 8192 * (y % 2) + 80 * (y / 2) + (column - 1);
        cell[line] = state.displayMemory[offset];
    }
    return cell;
}

// Glyphs by content, built once: the first code with a given shape wins, so a blank cell is the
// space and not code 0.
std::optional<std::uint8_t> codeOfGlyph(const Glyph& cell) {
    static const auto kSearchOrder = [] {
        std::array<std::uint8_t, 256> order = {};
        int next = 0;
        for (int code = 32; code < 256; ++code) order[next++] = static_cast<std::uint8_t>(code);
        for (int code = 0; code < 32; ++code) order[next++] = static_cast<std::uint8_t>(code);
        return order;
    }();
    for (std::uint8_t code : kSearchOrder) {
        if (glyphOf(code) == cell) return code;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> graphicsCellCharacter(const ConsoleState& state, int row, int column) {
    const Glyph cell = graphicsCell(state, row, column);
    if (cell == Glyph{}) return std::uint8_t{' '};
    return codeOfGlyph(cell);
}

std::vector<std::string> screenTextRows(const ConsoleState& state) {
    std::vector<std::string> rows;
    for (int row = 1; row <= kTextRows; ++row) {
        std::string line;
        // Byte length of the line up to its last non-space character, in bytes because one
        // character can take several in UTF-8. Inner spaces survive, and a blank row becomes
        // empty.
        std::size_t kept = 0;
        for (int column = 1; column <= state.lineWidth; ++column) {
            char32_t character = U' ';
            if (state.displayMode == DisplayMode::text) {
                character = codePage437ToUnicode(state.cells[row - 1][column - 1].code);
            } else if (const auto code = graphicsCellCharacter(state, row, column)) {
                character = codePage437ToUnicode(*code);
            } else {
                character = U'\u2591';
            }
            appendUtf8(line, character);
            if (character != U' ') kept = line.size();
        }
        line.resize(kept);
        rows.push_back(std::move(line));
    }
    return rows;
}

std::string screenText(const ConsoleState& state) {
    std::string text;
    for (const std::string& row : screenTextRows(state)) {
        text += row;
        text += '\n';
    }
    return text;
}

}  // namespace dishaim
