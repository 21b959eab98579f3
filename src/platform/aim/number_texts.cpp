#include "platform/aim/number_texts.h"

#include <charconv>
#include <cmath>

#include "pointing/shown_values.h"

namespace dishaim {

namespace {

// The numbers whose shortest text is found as a decimal fraction, below: within [1e-3, kBelow) a
// text without an exponent is never longer than one with, and with at most kMostDecimals decimals
// the fractions are farther apart than the numbers, so at most one of them reads back as a number.
template <typename Number>
struct ShortAsFraction;
template <>
struct ShortAsFraction<double> {
    static constexpr double kBelow = 1e5;
    static constexpr int kMostDecimals = 6;  // 1e-6 against at most 1.5e-11 between doubles
};
template <>
struct ShortAsFraction<float> {
    static constexpr double kBelow = 1e3;
    static constexpr int kMostDecimals = 4;  // 1e-4 against at most 6.2e-5 between floats
};

// The fewest decimals (up to the most above) whose decimal fraction nearest `magnitude` reads back
// as it, or -1. The text of d decimals reads back as the number nearest its value, which is its
// digits divided by 10^d as the machine divides them (both exact, the quotient correctly
// rounded): so it reads back when that quotient is `magnitude`.
template <typename Number>
int fewestDecimals(Number magnitude) {
    constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    using Limits = ShortAsFraction<Number>;
    if (!(magnitude >= Number(1e-3) && magnitude < Number(Limits::kBelow))) return -1;
    for (int decimals = 0; decimals <= Limits::kMostDecimals; ++decimals) {
        const double power = kPowers[decimals];
        const auto digits = static_cast<long long>(static_cast<double>(magnitude) * power + 0.5);
        if (static_cast<Number>(digits) / static_cast<Number>(power) == magnitude) return decimals;
    }
    return -1;
}

// The shortest text that reads back as `value`, as std::to_chars writes it: by far the most figures
// given (a coordinate, a satellite's longitude) are short decimal fractions, written as a figure
// rounded to those decimals is, which is the same text. A negative zero is written as zero.
template <typename Number>
char* putShortest(char* at, Number value) {
    if (value == 0) {
        *at = '0';
        return at + 1;
    }
    if (const int decimals = fewestDecimals(std::fabs(value)); decimals >= 0) {
        return pointing::putDecimalText(at, static_cast<double>(value), decimals);
    }
    return std::to_chars(at, at + kMostShortestTextBytes, value).ptr;
}

template <typename Number>
void appendShortest(std::string& out, Number value) {
    char text[kMostShortestTextBytes];
    out.append(text, putShortest(text, value));
}

template <typename Number>
std::string shortest(Number value) {
    std::string text;
    appendShortest(text, value);
    return text;
}

}  // namespace

std::string shortestText(double value) {
    return shortest(value);
}

std::string shortestText(float value) {
    return shortest(value);
}

char* putShortestText(char* at, double value) {
    return putShortest(at, value);
}

char* putShortestText(char* at, float value) {
    return putShortest(at, value);
}

}  // namespace dishaim
