// A day of the Gregorian calendar, and the decimal year the magnetic model is evaluated at.
#pragma once

#include <chrono>

namespace dishaim::pointing {

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to the month's length
};

bool isValidDate(const CalendarDate& date);

// The same day in the standard library's calendar.
std::chrono::year_month_day yearMonthDay(const CalendarDate& date);

// The year plus the part of it gone by at the start of the day: 1 January is year.0, and
// 2 July 2025 is 2025 + 182/365. Only for a valid date.
double decimalYear(const CalendarDate& date);

}  // namespace dishaim::pointing
