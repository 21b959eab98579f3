/*
 * Converts between calendar dates, whole UTC seconds and Julian days, with std::chrono doing the
 * calendar arithmetic.
 */
#include "pointing/universal_time.h"

namespace dishaim::pointing {

namespace {

// The Julian day of 1970-01-01 00:00 UTC, the epoch of std::chrono::sys_seconds.
constexpr double kJulianDayOfUnixEpoch = 2440587.5;

}  // namespace

UtcSeconds startOfDayUtc(const CalendarDate& date) {
    return std::chrono::sys_days{yearMonthDay(date)};
}

CalendarDate utcDateOf(UtcSeconds instant) {
    // Floor rather than truncation: the second before 1970 belongs to 1969-12-31, and truncating
    // would put it on 1970-01-01.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(instant)};
    return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
}

double julianDay(UtcSeconds instant) {
    const auto seconds = instant.time_since_epoch().count();
    // Noon on 1970-01-01 is 43200 s, half a day, which gives 2440588.0.
    return kJulianDayOfUnixEpoch + static_cast<double>(seconds) / kSecondsPerDay;
}

}  // namespace dishaim::pointing
