#include "console/number_text.h"

#include <cmath>

#include "console/exact_decimal.h"

namespace dishaim {

namespace {

// Keeps the first `count` digits, a 5 or more in the next digit rounding up (away from zero, the
// value being a magnitude); `count` may be zero or negative for digits left of the first one.
// Trailing zeros are dropped.
DecimalDigits roundToDigits(const DecimalDigits& value, int count) {
    if (count < 0 || static_cast<std::size_t>(count) >= value.digits.size()) {
        return count < 0 ? DecimalDigits{} : value;
    }
    DecimalDigits result{value.digits.substr(0, static_cast<std::size_t>(count)),
                         value.pointPosition};
    if (value.digits[static_cast<std::size_t>(count)] >= '5') {
        std::size_t at = result.digits.size();
        while (at > 0 && result.digits[at - 1] == '9') {
            result.digits[at - 1] = '0';
            --at;
        }
        if (at == 0) {
            result.digits.insert(result.digits.begin(), '1');
            ++result.pointPosition;
        } else {
            ++result.digits[at - 1];
        }
    }
    while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
    if (result.digits.empty()) result.pointPosition = 0;
    return result;
}

// The sign and at least two digits; a single's exponent never needs a third.
std::string signedExponent(int exponent) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) digits.insert(0, "0");
    return (exponent < 0 ? "-" : "+") + digits;
}

// The layout of a field of digit positions: "#" before the point, the point, "#" after it.
struct PatternField {
    std::size_t start = 0;
    std::size_t length = 0;
    int integerPositions = 0;
    int decimalPositions = 0;
    bool hasPoint = false;
};

PatternField findField(std::string_view pattern) {
    PatternField field;
    std::size_t start = pattern.find_first_of("#.");
    if (start == std::string_view::npos) {
        field.start = pattern.size();
        return field;
    }
    field.start = start;
    std::size_t at = start;
    for (; at < pattern.size(); ++at) {
        char c = pattern[at];
        if (c == '#') {
            ++(field.hasPoint ? field.decimalPositions : field.integerPositions);
        } else if (c == '.' && !field.hasPoint) {
            field.hasPoint = true;
        } else {
            break;
        }
    }
    field.length = at - start;
    return field;
}

}  // namespace

std::string formatNumber(float value) {
    std::string text(1, value < 0.0f ? '-' : ' ');
    DecimalDigits rounded = roundToDigits(exactDigits(std::fabs(value)), 7);
    if (rounded.digits.empty()) return text + "0";

    const std::string& digits = rounded.digits;
    const int digitCount = static_cast<int>(digits.size());
    const int point = rounded.pointPosition;    // n + k: digits before the point
    const int powerOfTen = point - digitCount;  // k: value = D x 10^k

    if (powerOfTen >= -7 && point <= 7) {
        if (point <= 0)
            return text + "." + std::string(static_cast<std::size_t>(-point), '0') + digits;
        if (point >= digitCount) {
            return text + digits + std::string(static_cast<std::size_t>(point - digitCount), '0');
        }
        const auto whole = static_cast<std::size_t>(point);
        return text + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    text += digits[0];
    if (digitCount > 1) text += "." + digits.substr(1);
    return text + "E" + signedExponent(point - 1);
}

// The field is the first run of "#" with at most one ".", so "###.##" and its relatives with more
// or fewer positions work; text of the pattern before and after the field is copied unchanged.
// The "+", "-", "**", "$$", "," and "^^^^" forms of the console are not offered: no program of
// ours uses them. An integer part too wide for its positions is written whole after "%", however
// many positions it exceeds the field by.
std::string formatWithPattern(std::string_view pattern, float value) {
    const PatternField field = findField(pattern);
    std::string text(pattern.substr(0, field.start));

    DecimalDigits exact = exactDigits(std::fabs(value));
    DecimalDigits rounded = roundToDigits(exact, exact.pointPosition + field.decimalPositions);

    // The rounded magnitude as a whole number of the last decimal's units.
    std::string units = rounded.digits;
    const int unitsLength = rounded.pointPosition + field.decimalPositions;
    if (units.empty()) {
        units = "0";
    } else if (unitsLength > static_cast<int>(units.size())) {
        units.append(static_cast<std::size_t>(unitsLength) - units.size(), '0');
    }
    const auto decimals = static_cast<std::size_t>(field.decimalPositions);
    if (units.size() < decimals + 1) units.insert(0, decimals + 1 - units.size(), '0');

    std::string integerPart = units.substr(0, units.size() - decimals);
    if (field.integerPositions == 0 && integerPart == "0") integerPart.clear();
    if (value < 0.0f) integerPart.insert(0, "-");

    const auto positions = static_cast<std::size_t>(field.integerPositions);
    if (integerPart.size() > positions) {
        text += "%" + integerPart;
    } else {
        text += std::string(positions - integerPart.size(), ' ') + integerPart;
    }
    if (field.hasPoint) text += "." + units.substr(units.size() - decimals);
    text += pattern.substr(field.start + field.length);
    return text;
}

}  // namespace dishaim
