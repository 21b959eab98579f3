// The exact decimal value of a single-precision number, digit for digit, as the number texts
// round it. Pure functions.
#pragma once

#include <string>

namespace dishaim {

// A non-negative decimal number 0.d1d2d3... x 10^pointPosition, `digits` with no leading or
// trailing zero; no digits is zero.
struct DecimalDigits {
    std::string digits;
    int pointPosition = 0;
};

// The exact expansion of a finite magnitude (`magnitude` >= 0). A single is m x 2^e with m below
// 2^24, so it has at most 112 significant digits, all of them given.
DecimalDigits exactDigits(float magnitude);

}  // namespace dishaim
