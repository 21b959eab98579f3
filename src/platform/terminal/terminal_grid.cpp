#include "platform/terminal/terminal_grid.h"

#include "console/utf8.h"

namespace dishaim {

namespace {

void appendNumber(std::string& out, int value) {
    out += std::to_string(value);
}

void appendMove(std::string& out, int row, int column) {
    out += "\x1b[";
    appendNumber(out, row + 1);
    out += ';';
    appendNumber(out, column + 1);
    out += 'H';
}

void appendStyle(std::string& out, const CellStyle& style) {
    out += "\x1b[0;";
    appendNumber(out, style.foreground);
    out += ';';
    appendNumber(out, style.background);
    if (style.blink) out += ";5";
    out += 'm';
}

// DECSCUSR: a blinking underline for overwrite, a blinking block (the nearest to the PC's lower
// half) for insert.
void appendCursor(std::string& out, const GridCursor& cursor) {
    appendMove(out, cursor.row, cursor.column);
    out += cursor.shape == CursorShape::halfBlock ? "\x1b[1 q" : "\x1b[3 q";
    out += "\x1b[?25h";
}

}  // namespace

TerminalGrid blankGrid(int columns, int rows) {
    TerminalGrid grid;
    grid.columns = columns;
    grid.rows = rows;
    grid.cells.assign(static_cast<std::size_t>(columns * rows), GridCell{});
    return grid;
}

std::string frameUpdate(const TerminalGrid& shown, const TerminalGrid& wanted) {
    std::string out;
    const bool sameSize = shown.columns == wanted.columns && shown.rows == wanted.rows &&
                          shown.cells.size() == wanted.cells.size();
    const TerminalGrid cleared = blankGrid(wanted.columns, wanted.rows);
    const TerminalGrid& before = sameSize ? shown : cleared;
    const GridCursor shownCursor = sameSize ? shown.cursor : GridCursor{};
    if (!sameSize) out += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";

    // Where the terminal's cursor stands after the last character written (-1: not known), and
    // the colours in force since the last SGR written.
    int penRow = -1;
    int penColumn = -1;
    bool styleKnown = false;
    CellStyle penStyle = {};
    std::string cellsOut;
    for (int row = 0; row < wanted.rows; ++row) {
        for (int column = 0; column < wanted.columns; ++column) {
            const GridCell& cell = wanted.at(row, column);
            if (cell == before.at(row, column)) continue;
            if (row != penRow || column != penColumn) appendMove(cellsOut, row, column);
            if (!styleKnown || cell.style != penStyle) {
                appendStyle(cellsOut, cell.style);
                penStyle = cell.style;
                styleKnown = true;
            }
            appendUtf8(cellsOut, cell.character);
            penRow = row;
            penColumn = column + 1 < wanted.columns ? column + 1 : -1;
        }
    }

    if (cellsOut.empty() && wanted.cursor == shownCursor && sameSize) return out;
    // The cursor is hidden while cells are written, so it never flickers across the screen.
    if (shownCursor.visible && sameSize) out += "\x1b[?25l";
    out += cellsOut;
    if (wanted.cursor.visible) {
        appendCursor(out, wanted.cursor);
    } else if (!sameSize || shownCursor.visible) {
        out += "\x1b[?25l";
    }
    return out;
}

}  // namespace dishaim
