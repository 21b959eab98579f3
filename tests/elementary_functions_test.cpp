#include "console/elementary_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <optional>

#include "console/errors.h"
#include "support/raised_error.h"
#include "support/test_call_site.h"

namespace dishaim {
namespace {

using testing::errorOf;

TEST(ElementaryFunctionsTest, SineAndCosineOfKnownAngles) {
    struct Case {
        float radians;
        float sine;
        float cosine;
    };
    // clang-format off
    const Case cases[] = {
        {        0.0f,        0.0f,        1.0f},
        { 0.52359878f,        0.5f,  0.8660254f},
        { 1.04719755f,  0.8660254f,        0.5f},
        {  2.0943951f,  0.8660254f,       -0.5f},
        {  3.6651914f,       -0.5f, -0.8660254f},
        {-0.52359878f,       -0.5f,  0.8660254f},
        { -2.0943951f, -0.8660254f,       -0.5f},
        {       10.0f, -0.5440211f, -0.8390715f},
        {     -100.0f,  0.5063656f,  0.8623189f},
        { -0.0174540f, -0.0174531f,  0.9998477f},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(sine(c.radians), c.sine, 2e-6f) << "sine(" << c.radians << ")";
        EXPECT_NEAR(cosine(c.radians), c.cosine, 2e-6f) << "cosine(" << c.radians << ")";
    }
}

TEST(ElementaryFunctionsTest, SineKeepsTheSignAndCosineIsEven) {
    const float angles[] = {0.001f, 0.3f, 1.2f, 2.9f, 4.0f, 5.5f, 7.0f, 123.456f};
    for (float x : angles) {
        EXPECT_EQ(sine(-x), -sine(x)) << x;
        EXPECT_EQ(cosine(-x), cosine(x)) << x;
    }
}

TEST(ElementaryFunctionsTest, FractionsOfZeroOrOneHalfTurnGiveExactZeros) {
    // 1E9 radians is 159154940 turns: no fraction survives, so both functions are exactly 0.
    // 2.5E7 radians holds only quarters of a turn; here the fraction is 0 for the sine and one
    // half for the cosine's shifted argument.
    struct Case {
        float radians;
        bool sineIsZero;
        bool cosineIsZero;
    };
    // clang-format off
    const Case cases[] = {
        {        1e9f, true,  true},
        {       -1e9f, true,  true},
        {3.4907778e7f, true,  true},
        { 1.57079633f, false, true},  // pi/2 comes out as exactly a quarter turn
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(sine(c.radians) == 0.0f, c.sineIsZero) << "sine(" << c.radians << ")";
        EXPECT_EQ(cosine(c.radians) == 0.0f, c.cosineIsZero) << "cosine(" << c.radians << ")";
    }
}

TEST(ElementaryFunctionsTest, SineFoldsTheFractionIntoAQuarterTurn) {
    // Each pair turns into fractions of a turn that add up to exactly one half (x x 0.15915494
    // rounded to single): folded into the quarter turn they become the same fraction, so the two
    // sines are the same number to the last bit.
    struct Case {
        float beyondQuarterTurn;
        float belowQuarterTurn;
    };
    // clang-format off
    const Case cases[] = {
        {1.60000157f,   1.54159117f},
        { 2.0000031f,   1.14158964f},
        { 2.5000031f,  0.641589761f},
        {2.90000319f,  0.241589621f},
        { 3.1000123f, 0.0415803939f},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(sine(c.beyondQuarterTurn), sine(c.belowQuarterTurn))
            << std::setprecision(9) << "sine(" << c.beyondQuarterTurn << ") against sine("
            << c.belowQuarterTurn << ")";
    }
}

TEST(ElementaryFunctionsTest, TangentIsSineOverCosineAndFailsOnAZeroCosine) {
    EXPECT_NEAR(tangent(0.7853982f, testing::kTestSite), 1.0f, 3e-6f);
    EXPECT_NEAR(tangent(-0.0174540f, testing::kTestSite), -0.0174558f, 1e-7f);
    EXPECT_EQ(tangent(1.0f, testing::kTestSite), sine(1.0f) / cosine(1.0f));

    const float zeroCosines[] = {1.57079633f, -1.57079633f, 1e9f, 3.4907778e7f};
    for (float x : zeroCosines) {
        EXPECT_EQ(errorOf([x] { (void)tangent(x, testing::kTestSite); }), ErrorCode::DivisionByZero)
            << x;
    }
}

TEST(ElementaryFunctionsTest, ArctangentGivesTrueRadians) {
    struct Case {
        float value;
        float radians;
    };
    // clang-format off
    const Case cases[] = {
        {       0.0f,         0.0f},
        {       1.0f,  0.78539816f},
        {      -1.0f, -0.78539816f},
        {0.26794919f,  0.26179939f},
        {  0.577350f,  0.52359857f},
        {      -2.0f, -1.10714872f},
        {    1000.0f,  1.56979633f},
        {      1e30f,  1.57079633f},
        {-0.0201558f, -0.02015307f},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(arctangent(c.value), c.radians, 3e-7f) << "arctangent(" << c.value << ")";
    }
}

TEST(ElementaryFunctionsTest, ArctangentStaysWithinAQuarterTurn) {
    for (float x = -50.0f; x <= 50.0f; x += 0.37f) {
        const float angle = arctangent(x);
        EXPECT_LE(angle, 1.5707964f) << x;
        EXPECT_GE(angle, -1.5707964f) << x;
        EXPECT_NEAR(angle, static_cast<float>(std::atan(static_cast<double>(x))), 3e-7f) << x;
    }
}

TEST(ElementaryFunctionsTest, SquareRootIsCorrectlyRounded) {
    struct Case {
        float value;
        float root;
    };
    // clang-format off
    const Case cases[] = {
        { 15657849.0f,       3957.0f},
        {686544804.0f,      26202.0f},
        {        2.0f,   1.41421354f},
        {       0.25f,          0.5f},
        {        0.0f,          0.0f},
        {     1.7e38f, 1.3038405e19f},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(squareRoot(c.value, testing::kTestSite), c.root)
            << "squareRoot(" << c.value << ")";
    }
    // Every result is the nearest single to the true root, as the host's own rounding gives it.
    for (float x = 1e-30f; x < 1e30f; x *= 1.01371f) {
        ASSERT_EQ(squareRoot(x, testing::kTestSite), std::sqrt(x)) << x;
    }
}

// A positive single as a whole number of units of 2^unitExponent (it must be a whole number of
// them).
std::uint64_t inUnits(float value, int unitExponent) {
    int exponent = 0;
    // value = mantissa * 2^(exponent - 24), the mantissa a whole number of 24 bits.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(value, &exponent), 24));
    const int shift = exponent - 24 - unitExponent;
    EXPECT_TRUE(shift >= 0 && shift < 40) << "no whole number of units";
    return mantissa << shift;
}

// Whether `root` is the single nearest to the square root of `value`, worked in whole numbers:
// `value` must lie strictly between the squares of the midpoints from `root` to the singles next
// to it. The unit is half the spacing below `root`, the finer one, so the midpoints are whole.
bool isNearestSingleRoot(float value, float root) {
    const float below = std::nextafter(root, 0.0f);
    const float above = std::nextafter(root, 1e30f);
    int exponent = 0;
    std::frexp(below, &exponent);
    const int unit = exponent - 24 - 1;
    const std::uint64_t lower = (inUnits(below, unit) + inUnits(root, unit)) / 2;
    const std::uint64_t upper = (inUnits(root, unit) + inUnits(above, unit)) / 2;
    const std::uint64_t square = inUnits(value, 2 * unit);
    return lower * lower < square && square < upper * upper;
}

TEST(ElementaryFunctionsTest, SquareRootRoundsDownWhereTheRemainderEqualsTheRoot) {
    // The root is the whole square root r of the 24-bit mantissa widened by 24 bits (an even
    // exponent) or 23 (an odd one), rounded up when the remainder exceeds r. Where the remainder
    // equals r the radicand is r(r + 1), whose true root lies below r + 1/2: r is the nearest.
    // As r and r + 1 have no common factor, the widening's power of two must divide one of them
    // whole, with r from 2^23 to 2^24 - 1: r = 2^23 (the mantissa 2^23 + 1, odd exponent) or
    // r + 1 = 2^24 (the mantissa 2^24 - 1, even exponent). Times any power of four they stay so.
    struct Case {
        std::uint32_t mantissa;
        int exponent;  // value = mantissa * 2^exponent
        float root;
    };
    // clang-format off
    const Case cases[] = {
        {(1u << 23) + 1, -23,            1.0f},  // 1 + 2^-23
        {(1u << 23) + 1, -21,            2.0f},  // 4 + 2^-21
        {(1u << 23) + 1, 101,         0x1p62f},
        {(1u << 24) - 1, -24,  0x1.fffffep-1f},  // 1 - 2^-24, its own root
        {(1u << 24) - 1, -22,  0x1.fffffep+0f},
        {(1u << 24) - 1, -90, 0x1.fffffep-34f},
    };
    // clang-format on
    for (const Case& c : cases) {
        const float value = std::ldexp(static_cast<float>(c.mantissa), c.exponent);
        EXPECT_TRUE(isNearestSingleRoot(value, c.root)) << std::hexfloat << value;
        EXPECT_FALSE(isNearestSingleRoot(value, std::nextafter(c.root, 1e30f)))
            << std::hexfloat << value;
        EXPECT_EQ(squareRoot(value, testing::kTestSite), c.root) << std::hexfloat << value;
    }
}

TEST(ElementaryFunctionsTest, SquareRootOfANegativeNumberIsAnIllegalFunctionCall) {
    EXPECT_EQ(errorOf([] { (void)squareRoot(-1.0f, testing::kTestSite); }),
              ErrorCode::IllegalFunctionCall);
    EXPECT_EQ(errorOf([] { (void)squareRoot(-1e-30f, testing::kTestSite); }),
              ErrorCode::IllegalFunctionCall);
}

TEST(ElementaryFunctionsTest, FloorRoundsTowardsMinusInfinity) {
    struct Case {
        float value;
        float floor;
    };
    // clang-format off
    const Case cases[] = {
        {   -352.45f,     -353.0f},
        {       2.5f,        2.0f},
        {      -0.5f,       -1.0f},
        {      -3.0f,       -3.0f},
        {       0.0f,        0.0f},
        { 1788.9999f,     1788.0f},
        { 8388607.5f,  8388607.0f},
        {-8388607.5f, -8388608.0f},
        {      1e30f,       1e30f},
        {     -1e30f,      -1e30f},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(floorOf(c.value), c.floor) << "floorOf(" << c.value << ")";
    }
}

TEST(ElementaryFunctionsTest, WholePowers) {
    EXPECT_EQ(wholePower(10.0f, 1, testing::kTestSite), 10.0f);
    EXPECT_EQ(wholePower(10.0f, 0, testing::kTestSite), 1.0f);
    EXPECT_EQ(wholePower(10.0f, 3, testing::kTestSite), 1000.0f);
    EXPECT_EQ(wholePower(2.0f, -2, testing::kTestSite), 0.25f);
    EXPECT_EQ(errorOf([] { (void)wholePower(10.0f, 39, testing::kTestSite); }),
              ErrorCode::Overflow);
}

}  // namespace
}  // namespace dishaim
