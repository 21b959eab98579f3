// The conversion of a typed line into one item, for line input. Pure functions.
//
// A line holds one item and nothing after it but blanks (space, Tab, line feed). A number is read
// with blanks skipped wherever they stand, between digits too, and letters in either case: an
// optional sign, digits with at most one point, then an E or D exponent or one type mark (%, !,
// #); or &H with hexadecimal digits, &O or & with octal digits, a signed 16-bit value. The
// decimal digits are rounded once, correctly, to single precision. A text is either quoted
// (everything up to the next quote) or runs to the first comma with its trailing spaces removed.
// A line that holds no valid item, or more than blanks after it, is invalid; an empty line reads
// 0 or the empty text.
#pragma once

#include <string>
#include <string_view>

namespace dishaim {

enum class LineConversion { value, invalid, overflow };

struct NumberReading {
    LineConversion outcome = LineConversion::invalid;
    float value = 0.0f;
};

struct TextReading {
    LineConversion outcome = LineConversion::invalid;
    std::string value;
};

// The number rules: blanks skipped anywhere, signs, D/E exponents, type marks, &H and &O.
NumberReading readNumberLine(std::string_view line);

// The text rules: leading blanks skipped, quoted texts, up to a comma otherwise.
TextReading readTextLine(std::string_view line);

// Space, Tab and line feed: the characters both rules pass over.
constexpr bool isLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace dishaim
