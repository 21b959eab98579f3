// The invariants of the console's display state that hold between any two steps of any run,
// whatever was typed: the text cursor on the screen, the display mode, adapter mode and line
// width in agreement, the memory of the mode not in force left blank (text goes to cells in the
// text mode and to pixels in the graphics mode), a print pattern position inside its pattern,
// and at a poll of the program's own loops no hardware cursor shown. Used by the fuzz targets and
// the long-run test, so it needs nothing but the core.
#pragma once

#include <string>

#include "console/console_state.h"

namespace dishaim::testing {

inline bool isTextAdapterMode(int mode) {
    return mode == 0 || mode == 1 || mode == 2 || mode == 3 || mode == 7;
}

inline bool isGraphicsAdapterMode(int mode) {
    return mode == 4 || mode == 5 || mode == 6;
}

// Display memory with every pixel clear. Compared as a whole, so that a check at every poll
// costs one comparison of 16,384 bytes rather than as many of one byte.
inline const DisplayMemory& blankDisplayMemory() {
    static const DisplayMemory blank = {};
    return blank;
}

// A description of the first broken invariant, or the empty text when all hold.
// `atProgramPoll`: the state is seen at a poll of the program's loops, outside line input.
inline std::string brokenConsoleInvariant(const ConsoleState& state, bool atProgramPoll) {
    const int lineWidth = state.lineWidth;
    const int mode = state.adapterMode;
    if (lineWidth != 40 && lineWidth != 80) return "line width " + std::to_string(lineWidth);
    const bool narrow = mode == 0 || mode == 1 || mode == 4 || mode == 5;
    if (lineWidth != (narrow ? 40 : 80)) {
        return "line width " + std::to_string(lineWidth) + " in adapter mode " +
               std::to_string(mode);
    }
    if (state.displayMode == DisplayMode::text && !isTextAdapterMode(mode)) {
        return "text mode in adapter mode " + std::to_string(mode);
    }
    if (state.displayMode == DisplayMode::graphics && !isGraphicsAdapterMode(mode)) {
        return "graphics mode in adapter mode " + std::to_string(mode);
    }
    if (!isTextAdapterMode(state.startAdapterMode)) {
        return "start mode " + std::to_string(state.startAdapterMode) + " is not a text mode";
    }
    if (state.cursorRow < 1 || state.cursorRow > kTextRows) {
        return "cursor row " + std::to_string(state.cursorRow);
    }
    if (state.cursorColumn < 1 || state.cursorColumn > lineWidth) {
        return "cursor column " + std::to_string(state.cursorColumn) + " of " +
               std::to_string(lineWidth);
    }
    if (state.patternPosition > state.pattern.size()) return "print pattern position past its end";
    if (state.displayMode == DisplayMode::graphics) {
        for (const auto& row : state.cells) {
            for (const TextCell& cell : row) {
                if (cell.code != ' ') return "a text cell written in the graphics mode";
            }
        }
    } else if (state.displayMemory != blankDisplayMemory()) {
        return "display memory written in the text mode";
    }
    if (atProgramPoll && state.hardwareCursorVisible) return "text cursor shown at a key poll";
    return {};
}

}  // namespace dishaim::testing
