// Single-precision numbers and their exact decimal values: a single's expansion digit for digit,
// as the number texts round it, and the single nearest a decimal number, as a typed number is
// read. Pure functions, exact at every step.
#pragma once

#include <string>
#include <string_view>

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

// The single nearest `digits` (decimal digits, leading zeros allowed) times ten to `power`, a
// tie going to the even one, with gradual underflow; infinity where that is beyond the largest
// single; zero where every digit is 0.
float nearestSingle(std::string_view digits, long power);

}  // namespace dishaim
