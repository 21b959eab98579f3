// What the terminal shows, as a grid of character cells, and the bytes that change it.
//
// A frame is composed as a whole grid (one Unicode character and its colours a cell, plus the
// text cursor) and compared with the grid the terminal shows already: only the cells that differ
// are written, each reached by a cursor move and coloured by one SGR sequence when its colours
// differ from the previous cell written. The whole update is one string, written in one call, so
// the screen never shows half a frame. Rows and columns count from 0 here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console_state.h"

namespace dishaim {

// SGR numbers: 30-37 and 90-97 for the foreground, 40-47 and 100-107 for the background; 39 and 49
// are the terminal's own colours.
struct CellStyle {
    std::uint8_t foreground = 39;
    std::uint8_t background = 49;
    bool blink = false;

    bool operator==(const CellStyle&) const = default;
};

struct GridCell {
    char32_t character = U' ';
    CellStyle style = {};

    bool operator==(const GridCell&) const = default;
};

struct GridCursor {
    bool visible = false;
    int row = 0;
    int column = 0;
    CursorShape shape = CursorShape::underline;

    bool operator==(const GridCursor&) const = default;
};

struct TerminalGrid {
    int columns = 0;
    int rows = 0;
    std::vector<GridCell> cells;  // row by row
    GridCursor cursor = {};

    GridCell& at(int row, int column) {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
    const GridCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
};

// A grid of blank cells in the terminal's own colours, the cursor hidden.
TerminalGrid blankGrid(int columns, int rows);

// The bytes that turn the terminal from `shown` into `wanted`; empty when nothing differs. A
// `shown` of another size (or of size 0, nothing known) clears the terminal and draws it all.
std::string frameUpdate(const TerminalGrid& shown, const TerminalGrid& wanted);

}  // namespace dishaim
