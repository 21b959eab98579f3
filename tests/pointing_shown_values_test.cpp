// How figures are rounded for showing: no "-0.0", no "360.0", the skew's turn in words, and
// instants to the nearest minute.
#include <gtest/gtest.h>

#include <cmath>

#include "pointing/shown_values.h"

namespace dishaim::pointing {
namespace {

TEST(ShownValues, RoundedWithNoMinusOnZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {  41.84, 1, "41.8"},
        {  -0.04, 1, "0.0"},
        {  -0.06, 1, "-0.1"},
        {-0.0004, 3, "0.000"},
        {  -33.7, 1, "-33.7"},
        {   1e-9, 0, "0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(decimalText(c.value, c.decimals), c.text) << c.value;
        EXPECT_FALSE(std::signbit(rounded(c.value, c.decimals)) &&
                     rounded(c.value, c.decimals) == 0)
            << c.value;
    }
}

TEST(ShownValues, AnAzimuthIsRoundedThenKeptWithinOneTurn) {
    struct Case {
        double azimuth;
        int decimals;
        double shown;
    };
    // clang-format off
    const Case cases[] = {
        {  359.96, 1,   0.0},
        {  359.94, 1, 359.9},
        {359.9996, 3,   0.0},
        {   -0.04, 1,   0.0},
        {   -0.06, 1, 359.9},
        {   360.0, 1,   0.0},
        {   201.3, 1, 201.3},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(roundedAzimuth(c.azimuth, c.decimals), c.shown) << c.azimuth;
        EXPECT_FALSE(std::signbit(roundedAzimuth(c.azimuth, c.decimals))) << c.azimuth;
    }
}

TEST(ShownValues, TheSkewsTurnAsShown) {
    EXPECT_EQ(skewTurn(16.3, 1), SkewTurn::clockwise);
    EXPECT_EQ(skewTurn(-33.7, 1), SkewTurn::anticlockwise);
    EXPECT_EQ(skewTurn(-0.04, 1), SkewTurn::none);
    EXPECT_EQ(skewTurn(-0.04, 3), SkewTurn::anticlockwise);
    EXPECT_EQ(skewTurnWord(SkewTurn::anticlockwise), "anticlockwise");
    EXPECT_EQ(skewTurnWord(SkewTurn::none), "");
}

TEST(ShownValues, InstantsToTheNearestMinute) {
    const UtcSeconds day = startOfDayUtc({2026, 6, 1});
    using std::chrono::seconds;
    EXPECT_EQ(utcClockText(day + seconds{18 * 3600 + 42 * 60 + 29}), "18:42");
    EXPECT_EQ(utcClockText(day + seconds{18 * 3600 + 42 * 60 + 30}), "18:43");
    EXPECT_EQ(utcIsoMinuteText(day + seconds{7 * 3600 + 5 * 60}), "2026-06-01T07:05Z");
    // Half a minute before midnight is the next day's first minute.
    EXPECT_EQ(utcIsoMinuteText(day - seconds{20}), "2026-06-01T00:00Z");
    EXPECT_EQ(isoDateText({2026, 1, 9}), "2026-01-09");
}

// A run of instants written one after another keeps each day's text only while the instants stay
// on that day: back and forth over midnight, a day with a year of five digits between, and back.
TEST(ShownValues, InstantsInARunEachKeepTheirOwnDay) {
    using std::chrono::seconds;
    const UtcSeconds day = startOfDayUtc({2026, 12, 31});
    const UtcSeconds farYear = startOfDayUtc({10000, 3, 1});
    const UtcSeconds instants[] = {day + seconds{60}, day + seconds{86400 - 31},
                                   day + seconds{86400 - 30}, day + seconds{120},
                                   farYear + seconds{3600}, farYear + seconds{7200},
                                   day + seconds{86400 + 60}, day - seconds{86400},
                                   // a day that takes the same place among the days kept, and
                                   // one before 1970
                                   day + seconds{86400 * 256 + 60}, day + seconds{180},
                                   startOfDayUtc({1965, 7, 4}) + seconds{90}};
    UtcMinuteTexts run;
    std::string written;
    std::string expected;
    for (const UtcSeconds instant : instants) {
        run.append(written, instant);
        expected += utcIsoMinuteText(instant) + " ";
        written += " ";
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(expected,
              "2026-12-31T00:01Z 2026-12-31T23:59Z 2027-01-01T00:00Z 2026-12-31T00:02Z "
              "10000-03-01T01:00Z 10000-03-01T02:00Z 2027-01-01T00:01Z 2026-12-30T00:00Z "
              "2027-09-13T00:01Z 2026-12-31T00:03Z 1965-07-04T00:02Z ");
}

}  // namespace
}  // namespace dishaim::pointing
