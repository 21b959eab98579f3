// Calendar days and the decimal years the magnetic model is evaluated at.
#include <gtest/gtest.h>

#include "pointing/calendar_date.h"

namespace dishaim::pointing {
namespace {

// The fraction is the days already gone over that year's own length: 1 March has 31 + 29 = 60 gone
// in 2028, but 31 + 28 = 59 in 2100, which has no leap day.
TEST(CalendarDate, DecimalYearCountsTheDaysGoneAtTheStartOfTheDay) {
    struct Case {
        CalendarDate date;
        double year;
    };
    // clang-format off
    const Case cases[] = {
        {{2025, 1, 1},               2025.0},
        {{2025, 7, 2},   2025 + 182 / 365.0},
        {{2024, 12, 31}, 2024 + 365 / 366.0},
        {{2028, 3, 1},    2028 + 60 / 366.0},
        {{2100, 3, 1},    2100 + 59 / 365.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(decimalYear(c.date), c.year)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

TEST(CalendarDate, OnlyDaysOfTheCalendarAreValid) {
    EXPECT_TRUE(isValidDate({2024, 2, 29}));
    // Divisible by 400, so this century year keeps its leap day.
    EXPECT_TRUE(isValidDate({2000, 2, 29}));
    EXPECT_TRUE(isValidDate({2026, 12, 31}));
    EXPECT_FALSE(isValidDate({2025, 2, 29}));
    // Divisible by 4 and by 100 but not by 400, so February ends on the 28th.
    EXPECT_FALSE(isValidDate({1900, 2, 29}));
    EXPECT_FALSE(isValidDate({2025, 4, 31}));
    EXPECT_FALSE(isValidDate({2025, 13, 1}));
    // Months and days count from 1, so zero is refused in either place.
    EXPECT_FALSE(isValidDate({2025, 0, 10}));
    EXPECT_FALSE(isValidDate({2025, 1, 0}));
}

}  // namespace
}  // namespace dishaim::pointing
