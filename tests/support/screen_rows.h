// The screen's rows as tests compare them: a text-mode row by its cells' codes.
#pragma once

#include <string>

#include "console/console_state.h"

namespace dishaim::testing {

// The codes of a text-mode row from `column` to the line's width, trailing spaces removed.
inline std::string rowText(const ConsoleState& state, int row, int column = 1) {
    std::string text;
    for (int c = column; c <= state.lineWidth; ++c) {
        text.push_back(static_cast<char>(state.cells[row - 1][c - 1].code));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace dishaim::testing
