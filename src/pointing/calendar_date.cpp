/*
 * Converts a date to the standard library's calendar type, checks it, and expresses it as a
 * fraction of its year.
 */
#include "pointing/calendar_date.h"

#include <chrono>

namespace dishaim::pointing {

std::chrono::year_month_day yearMonthDay(const CalendarDate& date) {
    return {std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
            std::chrono::day{static_cast<unsigned>(date.day)}};
}

bool isValidDate(const CalendarDate& date) {
    // The ranges are tested before the conversion, since std::chrono::month and day hold only
    // small values and a month of 257 might wrap to a valid one; ok() then rejects days such as 30
    // February.
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 &&
           yearMonthDay(date).ok();
}

double decimalYear(const CalendarDate& date) {
    using std::chrono::sys_days;
    const std::chrono::year year{date.year};
    const sys_days startOfYear = year / std::chrono::January / 1;
    const sys_days startOfNextYear = (year + std::chrono::years{1}) / std::chrono::January / 1;
    const auto gone = (sys_days{yearMonthDay(date)} - startOfYear).count();
    const auto length = (startOfNextYear - startOfYear).count();
    return date.year + static_cast<double>(gone) / static_cast<double>(length);
}

}  // namespace dishaim::pointing
