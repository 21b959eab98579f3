/*
 * Checks how readNumberLine turns a typed line into a single-precision number or reports it as
 * invalid or out of range. A table covers the accepted and refused spellings, a second one the
 * rounding of hard decimals, and a random test compares 20000 generated lines with the C library's
 * strtof. Where the reader's range differs from that of strtof, the random test adjusts what it
 * expects: tiny results become 0 and results above kLargestSingle count as overflow. The outcome
 * is compared before the number, since the number has a meaning just for the outcome value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "console/line_conversion.h"
#include "console/single_arithmetic.h"

namespace dishaim {
namespace {

// Gives failure messages a word instead of a bare enumerator. The switch has no default, so a
// compiler can warn when an enumerator is added without a name here.
const char* outcomeName(LineConversion outcome) {
    switch (outcome) {
        case LineConversion::value:
            return "value";
        case LineConversion::invalid:
            return "invalid";
        case LineConversion::overflow:
            return "overflow";
    }
    // Reached for a value outside the enumerators above; without it such a call would run off the
    // end of the function.
    return "?";
}

// Hexadecimal and octal numbers have to fit 16 bits and are then read as signed: &HFFFF is 65535 -
// 65536 = -1, &H8000 is -32768, and &H10000 overflows. Leading zeros do not count against the 16
// bits. A plain & means octal, hence &8 is invalid. A type mark may follow a number without an
// exponent, so 7% is read and 1E5% refused. Overflow takes precedence over what trails: "1E39,"
// overflows where "5," is invalid.
TEST(NumberLine, ReadsEveryFormOfNumber) {
    // clang-format off
    const struct {
        const char* line;
        // An exponent can be too low by itself: 1 with twenty zeros and E-56 would make 1e-36,
        // which a single can hold, yet the row expects 0. At the upper end 1.7E38 still fits and
        // 1.71E38 does not.
        LineConversion outcome;
        // Rows that expect invalid or overflow carry 0 as a filler, which is not compared.
        float value;
    } cases[] = {
        // blanks count nowhere, between digits neither
        {"101",                                      LineConversion::value,         101.0f},
        {"  1 0 1  ",                                LineConversion::value,         101.0f},
        {"\t1\n0 1\t",                               LineConversion::value,         101.0f},
        {"1 2",                                      LineConversion::value,          12.0f},
        {"- 1 2 . 5 e 1",                            LineConversion::value,        -125.0f},
        // signs, points, exponents in either case
        {"-12.5e1",                                  LineConversion::value,        -125.0f},
        {"+7",                                       LineConversion::value,           7.0f},
        {".5",                                       LineConversion::value,           0.5f},
        {"-.5",                                      LineConversion::value,          -0.5f},
        {"99.",                                      LineConversion::value,          99.0f},
        {"2E-1",                                     LineConversion::value,           0.2f},
        {"1d2",                                      LineConversion::value,         100.0f},
        {"1E+2",                                     LineConversion::value,         100.0f},
        {"1E",                                       LineConversion::value,           1.0f},
        {"3e+",                                      LineConversion::value,           3.0f},
        {"0.000125E4",                               LineConversion::value,          1.25f},
        {"3.14159265358979323846",                   LineConversion::value,    3.14159265f},
        // a mantissa without digits reads 0
        {".",                                        LineConversion::value,           0.0f},
        {"-",                                        LineConversion::value,           0.0f},
        {"E5",                                       LineConversion::value,           0.0f},
        // type marks
        {"7%",                                       LineConversion::value,           7.0f},
        {"2.5!",                                     LineConversion::value,           2.5f},
        {"3 #",                                      LineConversion::value,           3.0f},
        // hexadecimal and octal, 16 bits read as signed
        {"&H64",                                     LineConversion::value,         100.0f},
        {"&h64",                                     LineConversion::value,         100.0f},
        {"& H 6 4",                                  LineConversion::value,         100.0f},
        {"&HFFFF",                                   LineConversion::value,          -1.0f},
        {"&hffff",                                   LineConversion::value,          -1.0f},
        {"&H7FFF",                                   LineConversion::value,       32767.0f},
        {"&H8000",                                   LineConversion::value,      -32768.0f},
        {"&H0000FFFF",                               LineConversion::value,          -1.0f},
        {"&H",                                       LineConversion::value,           0.0f},
        {"&H10000",                                  LineConversion::overflow,        0.0f},
        {"&O17",                                     LineConversion::value,          15.0f},
        {"&o777",                                    LineConversion::value,         511.0f},
        {"&17",                                      LineConversion::value,          15.0f},
        {"&177777",                                  LineConversion::value,          -1.0f},
        {"&200000",                                  LineConversion::overflow,        0.0f},
        {"&8",                                       LineConversion::invalid,         0.0f},
        {"&HG",                                      LineConversion::invalid,         0.0f},
        {"&O8",                                      LineConversion::invalid,         0.0f},
        // the limits of the decimal power and of the range
        {"1E38",                                     LineConversion::value,          1e38f},
        {"1.7E38",                                   LineConversion::value,        1.7e38f},
        {"100000000000000000000000000000000000000",  LineConversion::value,          1e38f},
        {"1E39",                                     LineConversion::overflow,        0.0f},
        {"-1E39",                                    LineConversion::overflow,        0.0f},
        {"1.71E38",                                  LineConversion::overflow,        0.0f},
        {"1000000000000000000000000000000000000000", LineConversion::overflow,        0.0f},
        {"1E999999999999999999",                     LineConversion::overflow,        0.0f},
        {"1D-60",                                    LineConversion::value,           0.0f},
        {"1E-50",                                    LineConversion::value,           0.0f},
        {"100000000000000000000E-56",                LineConversion::value,           0.0f},
        {"1E-999999999999999999",                    LineConversion::value,           0.0f},
        // below the smallest normal single there are no numbers: 0, not a gradual underflow
        {"1E-40",                                    LineConversion::value,           0.0f},
        {"-1E-39",                                   LineConversion::value,           0.0f},
        {"1.1754942E-38",                            LineConversion::value,           0.0f},
        {"1E39,",                                    LineConversion::overflow,        0.0f},
        // an empty line reads 0
        {"",                                         LineConversion::value,           0.0f},
        {"   ",                                      LineConversion::value,           0.0f},
        // anything but blanks after the number
        {"1,2",                                      LineConversion::invalid,         0.0f},
        {"5,",                                       LineConversion::invalid,         0.0f},
        {",",                                        LineConversion::invalid,         0.0f},
        {"1.2.3",                                    LineConversion::invalid,         0.0f},
        {"+-5",                                      LineConversion::invalid,         0.0f},
        {"--5",                                      LineConversion::invalid,         0.0f},
        {"1E5%",                                     LineConversion::invalid,         0.0f},
        {"7%%",                                      LineConversion::invalid,         0.0f},
        {"7%1",                                      LineConversion::invalid,         0.0f},
        {"ABC",                                      LineConversion::invalid,         0.0f},
        {"12A",                                      LineConversion::invalid,         0.0f},
        {"1E2E3",                                    LineConversion::invalid,         0.0f},
        {"-&H10",                                    LineConversion::invalid,         0.0f},
    };
    // clang-format on
    for (const auto& c : cases) {
        const NumberReading reading = readNumberLine(c.line);
        // EXPECT lets the loop go on after a mismatch, so one run lists all the rows that fail.
        EXPECT_EQ(reading.outcome, c.outcome)
            << '"' << c.line << "\" gave " << outcomeName(reading.outcome);
        if (c.outcome == LineConversion::value) {
            // Compared without tolerance, as the literals in the table are rounded to single by
            // the compiler. Zero equals minus zero here, so rows such as "-" and "-1E-39" pass
            // with either sign.
            EXPECT_EQ(reading.value, c.value) << '"' << c.line << '"';
        }
    }
}

// The digits are rounded once to the nearest single, ties to even; scaling step by step in
// single precision would miss these by one unit in the last place.
TEST(NumberLine, RoundsTheExactDecimalOnce) {
    // clang-format off
    const struct {
        const char* line;
        // From 2^24 = 16777216 on, neighbouring singles are 2 apart, so 16777217 lies midway
        // between 16777216 and 16777218 and goes to the even significand. The smallest excess, as
        // in 16777217.000001, must tip it upwards, which means that late digits may not be dropped
        // before rounding.
        float value;
    } cases[] = {
        {"16777217",            16777216.0f},  // halfway: to even
        {"16777219",            16777220.0f},  // halfway: to even, upwards
        {"16777217.000001",     16777218.0f},
        {"0.1",                        0.1f},
        {"0.3",                        0.3f},
        {"123456789E-20",   1.23456789e-12f},
        {"3.4028235E37",      3.4028235e37f},
        {"7.038531E-26",      7.038531e-26f},
        {"1.17549435E-38",  1.17549435e-38f},  // the smallest normal single
    };
    // clang-format on
    for (const auto& c : cases) {
        const NumberReading reading = readNumberLine(c.line);
        // ASSERT ends the test here, as the number of a failed reading would say nothing about
        // rounding.
        ASSERT_EQ(reading.outcome, LineConversion::value) << c.line;
        EXPECT_EQ(reading.value, c.value) << c.line;
    }
}

// Any plain decimal reads as the correctly rounded single of its exact value, or 0 below the
// smallest normal single.
TEST(NumberLine, PlainDecimalsAgreeWithCorrectRounding) {
    // A fixed seed makes a failure repeatable with the same standard library. Another library may
    // draw other lines, since the standard fixes the engine's numbers but not those of the
    // distributions.
    std::mt19937 random(20240611u);
    // Up to 14 digits is about twice what a single can hold, so many lines really need rounding.
    std::uniform_int_distribution<int> digitCount(1, 14);
    std::uniform_int_distribution<int> digit(0, 9);
    // Stays clear of exponents like the E-56 in the table, where the reader gives 0 although the
    // product would be in range and strtof would disagree.
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int round = 0; round < 20000; ++round) {
        std::string line = coin(random) != 0 ? "-" : "";
        const int digits = digitCount(random);
        // The upper bound is included on purpose: the loop never gets to i == digits, so that draw
        // gives a line without a point. With three digits, 0 gives .123, 1 gives 1.23 and 3 gives
        // 123.
        const int pointAt = std::uniform_int_distribution<int>(0, digits)(random);
        for (int i = 0; i < digits; ++i) {
            if (i == pointAt) line += '.';
            // Leading zeros may occur and change nothing for either reader.
            line += static_cast<char>('0' + digit(random));
        }
        // About half the lines get an exponent. to_string writes the minus but no plus, so the
        // forms here are E-7 and E30; the plus sign is covered by the table.
        if (coin(random) != 0) line += "E" + std::to_string(exponent(random));
        // Gives the expected single straight from the text. Beyond the range of float it returns
        // an infinity, which the comparison with kLargestSingle below also catches.
        float expected = std::strtof(line.c_str(), nullptr);
        // strtof keeps values below the smallest normal single as subnormals, while the reader has
        // none: 1E-40 has to come out as 0.
        if (std::fpclassify(expected) == FP_SUBNORMAL) expected = 0.0f;
        const NumberReading reading = readNumberLine(line);
        // The reader's limit is lower than that of an IEEE single, about 3.4e38, so a finite
        // result such as 2e38 must be reported as overflow too. fabs covers negative lines.
        if (std::fabs(expected) > kLargestSingle) {
            EXPECT_EQ(reading.outcome, LineConversion::overflow) << line;
        } else {
            ASSERT_EQ(reading.outcome, LineConversion::value) << line;
            // Equality is exact: one unit in the last place is a failure. A line of zeros with a
            // minus sign gives minus zero from strtof, which equals 0.
            EXPECT_EQ(reading.value, expected) << line;
        }
    }
}

}  // namespace
}  // namespace dishaim
