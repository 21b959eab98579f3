#include "console/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <limits>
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

// Multiplies by ten to `power`.
void shiftUp(DigitsLowFirst& digits, long power) {
    digits.insert(digits.begin(), static_cast<std::size_t>(power), 0);
}

// -1, 0 or 1 as a is below, equal to or above b.
int compare(DigitsLowFirst a, DigitsLowFirst b) {
    while (!a.empty() && a.back() == 0) a.pop_back();
    while (!b.empty() && b.back() == 0) b.pop_back();
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t at = a.size(); at > 0; --at) {
        if (a[at - 1] != b[at - 1]) return a[at - 1] < b[at - 1] ? -1 : 1;
    }
    return 0;
}

// A single of the grid as mantissa x 2^exponent: normal with a mantissa of 24 bits, or below
// with the exponent of the smallest (zero is the mantissa 0). The mantissa 2^23 at the exponent
// past the largest single stands for the first value beyond it.
struct GridPoint {
    std::uint32_t mantissa = 0;
    int exponent = 0;
};

constexpr std::uint32_t kLowestNormalMantissa = 1u << (kMantissaBits - 1);
constexpr int kSmallestExponent = -149;
constexpr int kBeyondExponent = 128 - (kMantissaBits - 1);

GridPoint gridPointOf(float magnitude) {
    if (magnitude == 0.0f) return {0, kSmallestExponent};
    int exponent = 0;
    const float fraction = std::frexp(magnitude, &exponent);
    GridPoint point{static_cast<std::uint32_t>(std::ldexp(fraction, kMantissaBits)),
                    exponent - kMantissaBits};
    if (point.exponent < kSmallestExponent) {
        point.mantissa >>= kSmallestExponent - point.exponent;
        point.exponent = kSmallestExponent;
    }
    return point;
}

GridPoint nextUp(GridPoint point) {
    if (++point.mantissa == 2 * kLowestNormalMantissa) {
        point.mantissa = kLowestNormalMantissa;
        ++point.exponent;
    }
    return point;
}

GridPoint nextDown(GridPoint point) {
    if (point.mantissa == kLowestNormalMantissa && point.exponent > kSmallestExponent) {
        return {2 * kLowestNormalMantissa - 1, point.exponent - 1};
    }
    --point.mantissa;
    return point;
}

// How the decimal number compares with the point halfway between `point` and the next one up,
// (2 x mantissa + 1) x 2^(exponent - 1), both scaled to whole numbers.
int compareWithHalfwayUp(const DigitsLowFirst& number, long power, GridPoint point) {
    DigitsLowFirst left = number;
    DigitsLowFirst right = digitsOf(2 * point.mantissa + 1);
    if (power >= 0) {
        shiftUp(left, power);
    } else {
        shiftUp(right, -power);
    }
    const int powerOfTwo = point.exponent - 1;
    if (powerOfTwo >= 0) {
        multiplyRepeatedly(right, 2, powerOfTwo, 28);
    } else {
        multiplyRepeatedly(left, 2, -powerOfTwo, 28);
    }
    return compare(left, right);
}

// Within a step or two of the nearest single: the leading digits scaled in double precision,
// whose error is far below a single's step.
GridPoint estimate(std::string_view digits, long power) {
    constexpr std::size_t kLeadingDigits = 19;
    double value = 0;
    for (std::size_t at = 0; at < digits.size() && at < kLeadingDigits; ++at) {
        value = value * 10 + (digits[at] - '0');
    }
    long scale = power + static_cast<long>(
                             digits.size() > kLeadingDigits ? digits.size() - kLeadingDigits : 0);
    for (; scale > 0 && value < 1e300; --scale) value *= 10;
    for (; scale < 0; ++scale) value /= 10;
    if (!(value <= static_cast<double>(std::numeric_limits<float>::max())))
        return {kLowestNormalMantissa, kBeyondExponent};
    return gridPointOf(static_cast<float>(value));
}

}  // namespace

float nearestSingle(std::string_view digits, long power) {
    // Leading zeros would leave the estimate nothing to go on.
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) return 0.0f;
    digits.remove_prefix(firstNonZero);
    DigitsLowFirst number;
    for (std::size_t at = digits.size(); at > 0; --at) {
        number.push_back(static_cast<std::uint8_t>(digits[at - 1] - '0'));
    }
    GridPoint point = estimate(digits, power);
    // The number against the halfway points above and below `point` (-1 where there is none above,
    // 1 where none below), the last pass's kept for the tie.
    int aboveHalfway = 0;
    int belowHalfway = 0;
    for (;;) {
        aboveHalfway =
            point.exponent < kBeyondExponent ? compareWithHalfwayUp(number, power, point) : -1;
        if (aboveHalfway > 0) {
            point = nextUp(point);
            continue;
        }
        belowHalfway =
            point.mantissa != 0 ? compareWithHalfwayUp(number, power, nextDown(point)) : 1;
        if (belowHalfway < 0) {
            point = nextDown(point);
            continue;
        }
        break;
    }
    // Exactly halfway: the even mantissa.
    if (point.mantissa % 2 != 0) {
        if (aboveHalfway == 0) {
            point = nextUp(point);
        } else if (belowHalfway == 0) {
            point = nextDown(point);
        }
    }
    return std::ldexp(static_cast<float>(point.mantissa), point.exponent);
}

DecimalDigits exactDigits(float magnitude) {
    DecimalDigits result;
    if (magnitude == 0.0f) return result;
    // magnitude = mantissa x 2^power2, both exact: a single has 24 significant bits at most.
    const GridPoint point = gridPointOf(magnitude);
    const int power2 = point.exponent;
    DigitsLowFirst digits = digitsOf(point.mantissa);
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
