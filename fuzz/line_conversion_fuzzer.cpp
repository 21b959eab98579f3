// Fuzz target: a typed line converted to a number and to a text.
//
// Any line gives a value, a refusal or (numbers only) an overflow, never anything else, and a
// number is never beyond the largest single. Blanks and the case of letters never change a
// number. Where a simple independent reading exists it must agree exactly: a plain decimal line
// (sign, digits, one point, an E or D exponent) against strtof's correctly rounded single, with
// the power limits of the rules and no numbers below the smallest normal single; an &H or &O line
// against strtoul. A text is checked against what the rules say about its shape: no comma in an
// unquoted text, no quote in a quoted one, the line after the item blank.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "console/line_conversion.h"
#include "console/single_arithmetic.h"

namespace dishaim {
namespace {

[[noreturn]] void fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "line conversion: %s for the line of %zu bytes\n", what, line.size());
    std::abort();
}

bool sameReading(const NumberReading& a, const NumberReading& b) {
    return a.outcome == b.outcome && (a.value == b.value);
}

std::string withoutBlanks(std::string_view line, bool upperCase) {
    std::string text;
    for (char c : line) {
        if (isLineBlank(c)) continue;
        if (upperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        text += c;
    }
    return text;
}

// The number an independent reading gives for a compacted line, where one applies.
std::optional<NumberReading> independentReading(const std::string& text) {
    static const std::regex plainDecimal("[+-]?([0-9]*)(\\.([0-9]*))?([ED]([+-]?)([0-9]+))?");
    static const std::regex hexadecimal("&H([0-9A-F]*)");
    static const std::regex octal("&O?([0-7]*)");
    std::smatch parts;
    if (std::regex_match(text, parts, plainDecimal)) {
        const std::size_t mantissaDigits = parts[1].length() + parts[3].length();
        if (mantissaDigits == 0) return std::nullopt;
        long exponent = 0;
        for (char c : parts[6].str()) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (parts[5].str() == "-") exponent = -exponent;
        const long power = exponent - static_cast<long>(parts[3].length());
        if (power > 38) return NumberReading{LineConversion::overflow, 0.0f};
        if (power < -55) return NumberReading{LineConversion::value, 0.0f};
        std::string decimal = text;
        for (char& c : decimal) {
            if (c == 'D') c = 'E';
        }
        const float value = std::strtof(decimal.c_str(), nullptr);
        if (!(std::fabs(value) <= kLargestSingle)) {
            return NumberReading{LineConversion::overflow, 0.0f};
        }
        // Numbers of this system have no gradual underflow: too small for a normal single is 0.
        if (std::fpclassify(value) == FP_SUBNORMAL)
            return NumberReading{LineConversion::value, 0.0f};
        return NumberReading{LineConversion::value, value};
    }
    const bool hex = std::regex_match(text, parts, hexadecimal);
    if (hex || std::regex_match(text, parts, octal)) {
        const std::string digits = parts[1].str();
        const unsigned long whole =
            digits.empty() ? 0 : std::strtoul(digits.c_str(), nullptr, hex ? 16 : 8);
        if (whole > 0xFFFF) return NumberReading{LineConversion::overflow, 0.0f};
        const long signedValue =
            whole >= 0x8000 ? static_cast<long>(whole) - 0x10000 : static_cast<long>(whole);
        return NumberReading{LineConversion::value, static_cast<float>(signedValue)};
    }
    return std::nullopt;
}

void checkNumber(std::string_view line) {
    const NumberReading reading = readNumberLine(line);
    switch (reading.outcome) {
        case LineConversion::value:
            if (!(std::fabs(reading.value) <= kLargestSingle)) fail("a number beyond range", line);
            break;
        case LineConversion::invalid:
        case LineConversion::overflow:
            break;
        default:
            fail("an outcome outside the three", line);
    }
    const std::string compact = withoutBlanks(line, true);
    if (!sameReading(reading, readNumberLine(withoutBlanks(line, false)))) {
        fail("blanks changed the number", line);
    }
    if (!sameReading(reading, readNumberLine(compact)))
        fail("letter case changed the number", line);
    if (const std::optional<NumberReading> expected = independentReading(compact)) {
        if (!sameReading(reading, *expected)) {
            std::fprintf(stderr, "expected outcome %d value %.9g, got outcome %d value %.9g\n",
                         static_cast<int>(expected->outcome), static_cast<double>(expected->value),
                         static_cast<int>(reading.outcome), static_cast<double>(reading.value));
            fail("a number unlike the independent reading", line);
        }
    }
}

void checkText(std::string_view line) {
    const TextReading reading = readTextLine(line);
    std::size_t start = 0;
    while (start < line.size() && isLineBlank(line[start])) ++start;
    const std::string_view rest = line.substr(start);
    const bool quoted = !rest.empty() && rest.front() == '"';
    if (reading.outcome == LineConversion::overflow) fail("a text overflowed", line);
    if (reading.outcome == LineConversion::invalid) {
        // Only something after the item refuses a text: a comma, or more than blanks after a
        // closing quote.
        if (!quoted && rest.find(',') == std::string_view::npos)
            fail("a text refused without a comma", line);
        if (quoted) {
            const std::size_t closing = rest.find('"', 1);
            if (closing == std::string_view::npos) fail("an unclosed quote refused", line);
            const std::string_view after = rest.substr(closing + 1);
            if (std::all_of(after.begin(), after.end(), isLineBlank))
                fail("blanks after a quote refused", line);
        }
        if (!reading.value.empty()) fail("a refused text has a value", line);
        return;
    }
    const std::string& text = reading.value;
    if (quoted) {
        if (text.find('"') != std::string::npos) fail("a quote inside a quoted text", line);
        if (rest.substr(1, text.size()) != text) fail("a quoted text not as typed", line);
        return;
    }
    if (text.find(',') != std::string::npos) fail("a comma inside a text", line);
    if (!text.empty() && (text.back() == ' ' || isLineBlank(text.front()))) {
        fail("a text with its outer blanks", line);
    }
    if (rest.substr(0, text.size()) != text) fail("a text not as typed", line);
    for (char c : rest.substr(text.size())) {
        if (c != ' ') fail("a text that drops more than trailing spaces", line);
    }
}

}  // namespace
}  // namespace dishaim

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    dishaim::checkNumber(line);
    dishaim::checkText(line);
    return 0;
}
