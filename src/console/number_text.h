// The texts of numbers: the default form and the pattern "###.##". Pure functions.
#pragma once

#include <string>
#include <string_view>

namespace dishaim {

// The default text of a single-precision number: a sign position ("-" or a space), then at
// most seven significant digits in fixed or E notation. No trailing space.
std::string formatNumber(float value);

// The number's text in the form of `pattern`; "###.##" is the one the program uses. A value too
// wide for the field is marked with a leading "%".
std::string formatWithPattern(std::string_view pattern, float value);

}  // namespace dishaim
