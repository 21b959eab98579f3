// Checked single-precision arithmetic of this system.
//
// Numbers are IEEE binary32 with every operation rounded on its own, but the largest magnitude
// is 1.70141183E+38 (2^127), not IEEE's 3.4E+38: a result beyond it is error 6 "Overflow", and a
// division by zero is error 11 "Division by zero". No formula of the program ever sees an
// infinity or a NaN. Every formula that can fail goes through these.
#pragma once

#include "console/call_site.h"

namespace dishaim {

// The largest magnitude a number of this system can hold: 2^127.
inline constexpr float kLargestSingle = 1.70141183e38f;

// `value` itself, or "Overflow" when its magnitude is beyond the largest single.
float checkedResult(float value, const CallSite& site);

float checkedAdd(float a, float b, const CallSite& site);
float checkedMultiply(float a, float b, const CallSite& site);
// "Division by zero" when `b` is 0.
float checkedDivide(float a, float b, const CallSite& site);

}  // namespace dishaim
