#include "console/single_arithmetic.h"

#include <cmath>

#include "console/errors.h"

namespace dishaim {

float checkedResult(float value, const CallSite& site) {
    // A NaN can only come from an infinity, which is itself an overflow.
    if (!(std::fabs(value) <= kLargestSingle)) raiseError(ErrorCode::Overflow, site);
    return value;
}

float checkedAdd(float a, float b, const CallSite& site) {
    return checkedResult(a + b, site);
}

float checkedMultiply(float a, float b, const CallSite& site) {
    return checkedResult(a * b, site);
}

float checkedDivide(float a, float b, const CallSite& site) {
    if (b == 0.0f) raiseError(ErrorCode::DivisionByZero, site);
    return checkedResult(a / b, site);
}

}  // namespace dishaim
