#include "console/elementary_functions.h"

#include <bit>
#include <cstdint>

#include "console/errors.h"
#include "console/single_arithmetic.h"

namespace dishaim {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kHalfPi = 1.57079633f;
constexpr float kSixthPi = 0.523598776f;
constexpr float kSqrtThree = 1.73205081f;
constexpr float kTanTwelfthPi = 0.267949194f;  // beyond it the arctangent is shifted by pi/6

// Above 2^23 every float is a whole number.
constexpr float kFirstWholeOnly = 8388608.0f;

// sin(r) for |r| <= pi/2: the Taylor series up to r^15, summed from the smallest term.
float sineSeries(float radians) {
    const float square = radians * radians;
    float sum = 1.0f;
    for (int term = 15; term >= 3; term -= 2) {
        const float divisor = static_cast<float>(term * (term - 1));
        sum = 1.0f - (square / divisor) * sum;
    }
    return radians * sum;
}

// atan(x) for |x| <= tan(pi/12): the series x - x^3/3 + x^5/5 - ... up to x^15.
float arctangentSeries(float value) {
    const float square = value * value;
    float sum = 0.0f;
    for (int term = 15; term >= 3; term -= 2) {
        const float coefficient = 1.0f / static_cast<float>(term);
        sum = square * (coefficient - sum);
    }
    return value - value * sum;
}

// The sine of an angle given in turns: whole turns dropped, the fraction folded into a quarter
// turn. Each step of the folding is exact, so only the fraction that `turns` holds counts.
float sineOfTurns(float turns) {
    const bool negative = turns < 0.0f;
    const float magnitude = negative ? -turns : turns;
    float fraction = magnitude - floorOf(magnitude);  // 0 <= fraction < 1, exactly
    bool flip = negative;
    if (fraction >= 0.5f) {  // sin(a + half turn) = -sin(a)
        fraction -= 0.5f;
        flip = !flip;
    }
    if (fraction > 0.25f) fraction = 0.5f - fraction;  // sin(half turn - a) = sin(a)
    const float value = sineSeries(fraction * kTwoPi);
    return flip ? -value : value;
}

}  // namespace

float sine(float radians) {
    return sineOfTurns(radians * kTurnsPerRadian);
}

float cosine(float radians) {
    const float magnitude = radians < 0.0f ? -radians : radians;
    return sineOfTurns(0.25f - magnitude * kTurnsPerRadian);
}

float tangent(float radians, const CallSite& site) {
    return checkedDivide(sine(radians), cosine(radians), site);
}

float arctangent(float value) {
    const bool negative = value < 0.0f;
    float reduced = negative ? -value : value;
    float offset = 0.0f;
    bool complement = false;
    if (reduced > 1.0f) {  // atan(x) = pi/2 - atan(1/x)
        reduced = 1.0f / reduced;
        complement = true;
    }
    if (reduced > kTanTwelfthPi) {  // atan(x) = pi/6 + atan((x sqrt3 - 1) / (x + sqrt3))
        reduced = (reduced * kSqrtThree - 1.0f) / (reduced + kSqrtThree);
        offset = kSixthPi;
    }
    float result = offset + arctangentSeries(reduced);
    if (complement) result = kHalfPi - result;
    return negative ? -result : result;
}

float squareRoot(float value, const CallSite& site) {
    if (value < 0.0f) raiseError(ErrorCode::IllegalFunctionCall, site);
    if (value == 0.0f) return value;

    // value = mantissa * 2^exponent with a 24-bit whole mantissa.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const int exponentField = static_cast<int>((bits >> 23) & 0xFFu);
    std::uint64_t mantissa = bits & 0x7FFFFFu;
    int exponent = -149;
    if (exponentField != 0) {
        mantissa |= 0x800000u;
        exponent = exponentField - 150;
    }
    while (mantissa < 0x800000u) {
        mantissa <<= 1;
        --exponent;
    }

    // Widen to 47 or 48 bits with an even exponent left over: the whole square root then has
    // exactly 24 bits, and the remainder decides the rounding (ties cannot occur).
    const int widen = (exponent % 2 == 0) ? 24 : 23;
    const std::uint64_t radicand = mantissa << widen;
    exponent -= widen;
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 23; bit != 0; bit >>= 1) {
        const std::uint64_t candidate = root | bit;
        if (candidate * candidate <= radicand) root = candidate;
    }
    if (radicand - root * root > root) ++root;
    int resultExponent = exponent / 2;
    if (root == (std::uint64_t{1} << 24)) {
        root >>= 1;
        ++resultExponent;
    }
    // root * 2^resultExponent with root in [2^23, 2^24): the biased exponent is that plus 150.
    const auto resultBits = (static_cast<std::uint32_t>(resultExponent + 150) << 23) |
                            (static_cast<std::uint32_t>(root) & 0x7FFFFFu);
    return std::bit_cast<float>(resultBits);
}

float floorOf(float value) {
    if (!(value > -kFirstWholeOnly && value < kFirstWholeOnly)) return value;
    const float whole = static_cast<float>(static_cast<std::int32_t>(value));  // towards zero
    return whole > value ? whole - 1.0f : whole;
}

float wholePower(float base, int exponent, const CallSite& site) {
    float result = 1.0f;
    const int count = exponent < 0 ? -exponent : exponent;
    for (int i = 0; i < count; ++i) result = checkedMultiply(result, base, site);
    return exponent < 0 ? checkedDivide(1.0f, result, site) : result;
}

}  // namespace dishaim
