#include "console/exact_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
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

}  // namespace
}  // namespace dishaim
