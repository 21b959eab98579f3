#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/exact_decimal.h"
#include "console/line_conversion.h"
#include "console/single_arithmetic.h"

namespace dishaim {

namespace {

// Decimal powers outside this range overflow or read 0 before any digit is looked at.
constexpr int kHighestPower = 38;
constexpr int kLowestPower = -55;
// Far beyond either limit; stops a long exponent from overflowing the count itself.
constexpr long kExponentCeiling = 1'000'000;
constexpr std::uint32_t kLargest16Bit = 0xFFFF;

// The line with every blank taken out and letters in capitals: blanks count nowhere in a number.
std::string compacted(std::string_view line) {
    std::string text;
    for (char c : line) {
        if (isLineBlank(c)) continue;
        text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

struct Cursor {
    const std::string& text;
    std::size_t at = 0;

    char peek() const { return at < text.size() ? text[at] : '\0'; }
    bool atEnd() const { return at >= text.size(); }
    bool take(char c) {
        if (peek() != c) return false;
        ++at;
        return true;
    }
};

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// After the "&": H and hexadecimal digits, O and octal digits, or octal digits straight away.
NumberReading readBasedNumber(Cursor& in) {
    int base = 8;
    if (in.take('H')) {
        base = 16;
    } else {
        in.take('O');
    }
    std::uint32_t value = 0;
    while (digitValue(in.peek()) < base) {
        value = value * static_cast<std::uint32_t>(base) +
                static_cast<std::uint32_t>(digitValue(in.peek()));
        ++in.at;
        if (value > kLargest16Bit) return {LineConversion::overflow, 0.0f};
    }
    if (!in.atEnd()) return {LineConversion::invalid, 0.0f};
    // From 8000 hexadecimal upwards the 16 bits are a negative number.
    const int signedValue =
        value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
    return {LineConversion::value, static_cast<float>(signedValue)};
}

// The whole number `digits` times ten to `power`, rounded once to single precision, from its exact
// value; scaling step by step in floats would round at every step.
NumberReading scaledDigits(const std::string& digits, long power) {
    if (power > kHighestPower) return {LineConversion::overflow, 0.0f};
    if (power < kLowestPower) return {LineConversion::value, 0.0f};
    const float value = nearestSingle(digits, power);
    if (!(value <= kLargestSingle)) return {LineConversion::overflow, 0.0f};
    // The system's numbers have no gradual underflow: below the smallest normal single is 0.
    if (std::fpclassify(value) == FP_SUBNORMAL) return {LineConversion::value, 0.0f};
    return {LineConversion::value, value};
}

NumberReading readDecimalNumber(Cursor& in) {
    bool negative = false;
    if (in.take('-')) {
        negative = true;
    } else {
        in.take('+');
    }

    std::string digits;
    long digitsAfterPoint = 0;
    bool seenPoint = false;
    for (;;) {
        const char c = in.peek();
        if (isDecimalDigit(c)) {
            digits += c;
            if (seenPoint) ++digitsAfterPoint;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        ++in.at;
    }

    long exponent = 0;
    if (in.take('E') || in.take('D')) {
        bool negativeExponent = false;
        if (in.take('-')) {
            negativeExponent = true;
        } else {
            in.take('+');
        }
        while (isDecimalDigit(in.peek())) {
            exponent = std::min(exponent * 10 + (in.peek() - '0'), kExponentCeiling);
            ++in.at;
        }
        if (negativeExponent) exponent = -exponent;
    } else if (!in.take('%') && !in.take('!')) {
        in.take('#');
    }

    NumberReading reading = {LineConversion::value, 0.0f};
    if (!digits.empty()) reading = scaledDigits(digits, exponent - digitsAfterPoint);
    // An overflow is found while the number is read, before what follows it is looked at.
    if (reading.outcome == LineConversion::overflow) return reading;
    if (!in.atEnd()) return {LineConversion::invalid, 0.0f};
    if (negative && reading.value != 0.0f) reading.value = -reading.value;
    return reading;
}

}  // namespace

NumberReading readNumberLine(std::string_view line) {
    const std::string text = compacted(line);
    Cursor in{text};
    if (in.take('&')) return readBasedNumber(in);
    return readDecimalNumber(in);
}

}  // namespace dishaim
