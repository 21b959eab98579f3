#include "console/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace dishaim {

namespace {

constexpr int kMantissaBits = 24;

// Decimal digits, the lowest first.
using DigitsLowFirst = std::vector<std::uint8_t>;

DigitsLowFirst digitsOf(std::uint32_t value) {
    DigitsLowFirst digits;
    for (; value != 0; value /= 10) digits.push_back(static_cast<std::uint8_t>(value % 10));
    return digits;
}

// Multiplies by `factor` `times` times, `stepPower` of them at a time (a step that fits in 32
// bits), so a long expansion takes few passes.
void multiplyRepeatedly(DigitsLowFirst& digits, std::uint32_t factor, int times, int stepPower) {
    while (times > 0) {
        const int power = times < stepPower ? times : stepPower;
        std::uint32_t step = 1;
        for (int i = 0; i < power; ++i) step *= factor;
        std::uint64_t carry = 0;
        for (std::uint8_t& digit : digits) {
            const std::uint64_t product = digit * static_cast<std::uint64_t>(step) + carry;
            digit = static_cast<std::uint8_t>(product % 10);
            carry = product / 10;
        }
        for (; carry != 0; carry /= 10) digits.push_back(static_cast<std::uint8_t>(carry % 10));
        times -= power;
    }
}

}  // namespace

DecimalDigits exactDigits(float magnitude) {
    DecimalDigits result;
    if (magnitude == 0.0f) return result;
    // magnitude = mantissa x 2^power2, both exact: a single has 24 significant bits at most.
    int exponent = 0;
    const float fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, kMantissaBits));
    const int power2 = exponent - kMantissaBits;
    DigitsLowFirst digits = digitsOf(mantissa);
    int pointPosition = 0;
    if (power2 >= 0) {
        multiplyRepeatedly(digits, 2, power2, 28);
        pointPosition = static_cast<int>(digits.size());
    } else {
        // m / 2^k = m x 5^k / 10^k.
        multiplyRepeatedly(digits, 5, -power2, 12);
        pointPosition = static_cast<int>(digits.size()) + power2;
    }
    std::size_t lowest = 0;
    while (digits[lowest] == 0) ++lowest;
    for (std::size_t at = digits.size(); at > lowest; --at) {
        result.digits.push_back(static_cast<char>('0' + digits[at - 1]));
    }
    result.pointPosition = pointPosition;
    return result;
}

}  // namespace dishaim
