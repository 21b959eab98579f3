// The screen's rows as tests compare them: a text-mode row by its cells' codes, or any row as the
// screen shows it in either mode (through the glyphs in the graphics mode).
#pragma once

#include <cstddef>
#include <string>

#include "console/console_state.h"
#include "console/screen_text.h"

namespace dishaim::testing {

// The codes of a text-mode row from `column` to the line's width, trailing spaces removed.
inline std::string rowText(const ConsoleState& state, int row, int column = 1) {
    std::string text;
    for (int c = column; c <= state.lineWidth; ++c) {
        text.push_back(static_cast<char>(state.cells[row - 1][c - 1].code));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Row `number` (1-25) as the screen shows it, trailing spaces removed.
inline std::string screenRow(const ConsoleState& state, int number) {
    return screenTextRows(state)[static_cast<std::size_t>(number - 1)];
}

}  // namespace dishaim::testing
