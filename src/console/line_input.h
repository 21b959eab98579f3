// Line input: a prompt and "? ", one edited line, converted to one number or one text, asked
// again with "?Redo from start" (after "Overflow" for a number out of range) until it is valid.
// No value is given back until a whole line has converted.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/line_conversion.h"
#include "console/line_editor.h"

namespace dishaim {

// Reads one number with the line editor.
Task<float> inputNumber(Console& console, std::string_view prompt);

// Reads one text with the line editor.
Task<std::string> inputText(Console& console, std::string_view prompt);

}  // namespace dishaim
