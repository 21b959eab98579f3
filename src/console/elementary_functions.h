// The elementary functions of this system's single-precision arithmetic.
//
// Every step is one float operation rounded on its own, so the last bits are this system's and
// not the host library's. Sine and cosine work in turns: the argument is multiplied by the one
// constant 0.15915494 (1 / 2pi in single precision), whole turns are dropped and the fraction is
// folded into a quarter turn before the series is summed. A fraction that the rounding leaves at
// 0 or one half gives a sine of exactly 0; the cosine is the sine of (a quarter turn minus |x| in
// turns), so for very large arguments, where only a few bits of a turn survive, it is often
// exactly 0 and a tangent taken there is "Division by zero". The arctangent gives true radians.
#pragma once

#include "console/call_site.h"

namespace dishaim {

// 1 / 2pi as this system holds it: radians are turned into turns with this one multiplication.
inline constexpr float kTurnsPerRadian = 0.15915494f;

// The sine of `radians`; it keeps the argument's sign.
float sine(float radians);

// The sine of (a quarter turn minus |radians| in turns).
float cosine(float radians);

// sine / cosine; "Division by zero" when the cosine is exactly 0.
float tangent(float radians, const CallSite& site);

// The arctangent in true radians, -pi/2 to pi/2.
float arctangent(float value);

// The correctly rounded square root; a negative argument is "Illegal function call".
float squareRoot(float value, const CallSite& site);

// The largest whole number not above `value`.
float floorOf(float value);

// `base` multiplied by itself `exponent` times (a negative exponent divides); "Overflow" or
// "Division by zero" as the multiplications and the division give them.
float wholePower(float base, int exponent, const CallSite& site);

}  // namespace dishaim
