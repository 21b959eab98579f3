#include "console/exact_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace dishaim {
namespace {

// The C library's exact expansion: 121 significant digits hold every single's, so "%.120e"
// rounds nothing away.
DecimalDigits libraryDigits(float magnitude) {
    DecimalDigits expected;
    if (magnitude == 0.0f) return expected;
    char buffer[160] = {};
    std::snprintf(buffer, sizeof buffer, "%.120e", static_cast<double>(magnitude));
    const std::string text(buffer);
    const std::size_t exponentAt = text.find('e');
    for (const char c : text.substr(0, exponentAt)) {
        if (c != '.') expected.digits.push_back(c);
    }
    while (expected.digits.back() == '0') expected.digits.pop_back();
    expected.pointPosition = std::stoi(text.substr(exponentAt + 1)) + 1;
    return expected;
}

void expectSameAsLibrary(float magnitude) {
    const DecimalDigits got = exactDigits(magnitude);
    const DecimalDigits expected = libraryDigits(magnitude);
    EXPECT_EQ(got.digits, expected.digits) << magnitude;
    EXPECT_EQ(got.pointPosition, expected.pointPosition) << magnitude;
}

TEST(ExactDigits, TheEdgesOfTheRangeAndOfTheDecimalPowers) {
    EXPECT_TRUE(exactDigits(0.0f).digits.empty());
    EXPECT_EQ(exactDigits(0.0f).pointPosition, 0);
    const DecimalDigits tenth = exactDigits(0.1f);
    EXPECT_EQ(tenth.digits, "100000001490116119384765625");
    EXPECT_EQ(tenth.pointPosition, 0);
    const DecimalDigits hundred = exactDigits(100.0f);
    EXPECT_EQ(hundred.digits, "1");
    EXPECT_EQ(hundred.pointPosition, 3);
    // clang-format off
    for (const float magnitude : {
             std::bit_cast<float>(0x00000001u),  // the smallest subnormal
             std::bit_cast<float>(0x007FFFFFu),  // the largest subnormal
             std::bit_cast<float>(0x00800000u),  // the smallest normal
             std::bit_cast<float>(0x7F7FFFFFu),  // the largest single
             16777215.0f, 16777216.0f, 16777218.0f, 1.0f, 0.5f, 9.999999f, 10.0f, 0.27f, 1e-10f,
             1e10f, 3.4e38f, 1.17549435e-38f}) {
        expectSameAsLibrary(magnitude);
    }
    // clang-format on
}

TEST(ExactDigits, MatchesTheLibraryAcrossEveryExponent) {
    // Every 65521st bit pattern of the positive finite singles: each exponent many times over,
    // normal and subnormal, with mantissas of every length.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 65521u) {
        expectSameAsLibrary(std::bit_cast<float>(bits));
    }
}

// The C library reads decimal text correctly rounded, ties to even, with gradual underflow.
void expectNearestAsLibrary(const std::string& digits, long power) {
    const std::string text = digits + "e" + std::to_string(power);
    const float expected = std::strtof(text.c_str(), nullptr);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(nearestSingle(digits, power)),
              std::bit_cast<std::uint32_t>(expected))
        << text;
}

TEST(NearestSingle, TiesEdgesAndTheEndsOfTheRange) {
    // clang-format off
    const struct { const char* digits; long power; } cases[] = {
        {"1", 0}, {"0001", 0}, {"1", -1}, {"27", -2}, {"16777216", 0},
        {"000000000000000000000000000000125", -3},  // leading zeros past the estimate's digits
        {"000", 5},
        {"16777217", 0},                 // halfway between two singles: to the even one, down
        {"16777219", 0},                 // halfway: to the even one, up
        {"167772170000000000000000001", -19},  // just above halfway: up
        {"33554433", 0}, {"33554435", 0},
        {"340282346638528859811704183484516925440", 0},  // the largest single
        {"340282356779733661637539395458142568448", 0},  // halfway past it: to infinity
        {"340282356779733661637539395458142568447", 0},  // just below: the largest
        {"1", 39}, {"99999999999999999999", 30},
        {"1175494350822287507968736537222245677819", -77},  // the smallest normal, near
        {"1401298464324817070923729583289916131280", -84},  // the smallest subnormal
        {"7", -46}, {"8", -46},          // around half the smallest subnormal
        {"1", -55}, {"123456789012345678901234567890123456789012345678901234567890", -30},
    };
    // clang-format on
    for (const auto& c : cases) expectNearestAsLibrary(c.digits, c.power);
}

TEST(NearestSingle, MatchesTheLibraryOverDigitsAndPowers) {
    // Numbers of 1 to 30 digits at every power a typed number reaches, from a fixed sequence.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (long power = -85; power <= 38; ++power) {
        for (int sample = 0; sample < 200; ++sample) {
            std::string digits;
            const int count = 1 + static_cast<int>(next() % 30);
            for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + next() % 10);
            if (digits.find_first_not_of('0') == std::string::npos) digits.back() = '1';
            expectNearestAsLibrary(digits, power);
        }
    }
    // Every single's own exact expansion reads back as that single.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 104729u) {
        const float single = std::bit_cast<float>(bits);
        const DecimalDigits exact = exactDigits(single);
        const float back = nearestSingle(
            exact.digits, exact.pointPosition - static_cast<long>(exact.digits.size()));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), bits) << single;
    }
}

}  // namespace
}  // namespace dishaim
