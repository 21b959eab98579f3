// Instants of universal time, to the second, and the calendar they fall in.
//
// The sun's figures take an instant as UTC and use it as UT1 (the earth's rotation angle): the
// two differ by under 0.9 s, which turns the sun by under 0.004°.
#pragma once

#include <chrono>

#include "pointing/calendar_date.h"

namespace dishaim::pointing {

using UtcSeconds = std::chrono::sys_seconds;

inline constexpr double kSecondsPerDay = 86400.0;

// 00:00 UTC at the start of a valid date.
UtcSeconds startOfDayUtc(const CalendarDate& date);

// The day an instant falls in, in UTC.
CalendarDate utcDateOf(UtcSeconds instant);

// The Julian day number of an instant, counted in days and their fractions.
double julianDay(UtcSeconds instant);

}  // namespace dishaim::pointing
