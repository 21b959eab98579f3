#include "console/number_text.h"

#include <gtest/gtest.h>

namespace dishaim {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

TEST(FormatNumber, ReproducesTheDefaultFormTable) {
    // clang-format off
    const NumberCase cases[] = {
        {       0.0f, " 0"},
        {       1.0f, " 1"},
        {      -1.0f, "-1"},
        {       0.5f, " .5"},
        {      -0.5f, "-.5"},
        {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"},
        {     0.001f, " .001"},
        { 0.0000001f, " .0000001"},
        {0.00000001f, " 1E-08"},
        {  39.72973f, " 39.72973"},
        {     100.0f, " 100"},
        {      -5.3f, "-5.3"},
        {     130.5f, " 130.5"},
        {123.456789f, " 123.4568"},
        { 9999999.0f, " 9999999"},
        { 1234567.8f, " 1234568"},
        {12345678.0f, " 1.234568E+07"},
        {10000000.0f, " 1E+07"},
        {0.00001234f, " 1.234E-05"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << "value=" << c.value;
    }
}

// Exact halves in the eighth digit go away from zero, never to the even digit (1234568.5). The
// stored value decides, not the literal: 0.01 is stored as 0.00999999977, seven nines and a 7,
// so the rounding carries into a new leading digit; 0.99999994 keeps its seven nines.
TEST(FormatNumber, RoundsTheExactStoredValueAtTheEighthDigit) {
    // clang-format off
    const NumberCase cases[] = {
        { 1234568.5f, " 1234569"},
        {-1234568.5f, "-1234569"},
        { 1234567.5f, " 1234568"},
        {      0.01f, " .01"},
        {      1e-5f, " .00001"},
        {      1e11f, " 1E+11"},
        {0.99999994f, " .9999999"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << "value=" << c.value;
    }
}

// Seven digits before the point still fit, an eighth place needs the exponent; fixed notation
// reaches down to a last digit at 10^-7, whatever the number of digits.
TEST(FormatNumber, ChoosesBetweenFixedAndExponentForms) {
    // clang-format off
    const NumberCase cases[] = {
        { 1234567.0f, " 1234567"},
        {12345670.0f, " 1.234567E+07"},
        {99999992.0f, " 9.999999E+07"},
        { 0.0000012f, " .0000012"},
        {0.00000012f, " 1.2E-07"},
        {  -1.5e-10f, "-1.5E-10"},
        {      1e38f, " 1E+38"},
        {   -2.5e20f, "-2.5E+20"},
        {      -0.0f, " 0"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << "value=" << c.value;
    }
}

TEST(FormatWithPattern, ReproducesThePatternTable) {
    // clang-format off
    const NumberCase cases[] = {
        {    60.0f, " 60.00"},
        {   100.0f, "100.00"},
        {   130.5f, "130.50"},
        {   -2.25f, " -2.25"},
        {39.72973f, " 39.73"},
        {  1000.0f, "%1000.00"},
        {     0.0f, "  0.00"},
        {     0.5f, "  0.50"},
        {    -0.5f, " -0.50"},
        {  99.995f, "100.00"},
        { -99.994f, "-99.99"},
        {  -100.0f, "%-100.00"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(formatWithPattern("###.##", c.value), c.text) << "value=" << c.value;
    }
}

// 2.125 and 0.125 are stored exactly: true halves, rounded up. 9.995 (9.99499988...), 0.005
// (0.00499999989), 1.005 and 999.995 are stored below the half; 0.025 (0.0250000004) and -99.995
// (-99.9950027...) above it. The sign stays when the rounded value is zero.
TEST(FormatWithPattern, RoundsFromTheStoredDecimalExpansion) {
    // clang-format off
    const NumberCase cases[] = {
        {  2.125f, "  2.13"},
        { -2.125f, " -2.13"},
        {  0.125f, "  0.13"},
        {  9.995f, "  9.99"},
        {  0.005f, "  0.00"},
        {  1.005f, "  1.00"},
        {999.995f, "999.99"},
        {  0.025f, "  0.03"},
        {-99.995f, "%-100.00"},
        {999.996f, "%1000.00"},
        { -0.004f, " -0.00"},
        {  0.004f, "  0.00"},
        {12345.6f, "%12345.60"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(formatWithPattern("###.##", c.value), c.text) << "value=" << c.value;
    }
}

TEST(FormatWithPattern, OtherDigitFieldsAndTextAroundTheField) {
    struct PatternCase {
        const char* pattern;
        float value;
        const char* text;
    };
    // clang-format off
    const PatternCase cases[] = {
        {"##.#",      3.25f, " 3.3"},
        {"#####",     42.5f, "   43"},
        {"AZ ##.#",  -1.04f, "AZ -1.0"},
        {"##.# DEG",   7.0f, " 7.0 DEG"},
        {"#",         12.0f, "%12"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(formatWithPattern(c.pattern, c.value), c.text)
            << "pattern=" << c.pattern << " value=" << c.value;
    }
}

}  // namespace
}  // namespace dishaim
