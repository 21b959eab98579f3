// The screen as a screen reader is to read it: the words on it, line by line.
//
// Every character cell of the screen that shows a character counts, in the text mode and in the
// graphics mode (the readouts, the prompts and the pictures' texts are drawn in character cells);
// the rest of a picture is no text. A line of the screen gives the words on it, one space apart;
// box-drawing characters (the guide's frame, the pictures' tabs) part it into lines of their own,
// and a word spelt out letter by letter, as the pictures' headings are, is read as one word. Lines
// of marks alone (the map's lines, rules) are left out.
#pragma once

#include <string>
#include <vector>

#include "console/console_state.h"

namespace dishaim {

// The lines to read, as UTF-8, top to bottom.
std::vector<std::string> spokenScreenLines(const ConsoleState& state);

}  // namespace dishaim
