// The screen as text: each row's characters as UTF-8 (code page 437 through the Unicode table).
// In the graphics mode an 8x8 cell that equals a glyph exactly gives that character, an empty
// cell a space, any other cell "░".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console_state.h"

namespace dishaim {

// The code whose glyph the graphics cell at (row, column) shows exactly, if any (a blank cell is
// the space).
std::optional<std::uint8_t> graphicsCellCharacter(const ConsoleState& state, int row, int column);

// The 25 rows, trailing spaces removed.
std::vector<std::string> screenTextRows(const ConsoleState& state);

// The rows joined with line ends.
std::string screenText(const ConsoleState& state);

}  // namespace dishaim
