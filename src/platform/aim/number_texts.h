// The number texts `dishaim aim` writes: the same value gives the same text in the table, the
// JSON object and the CSV row.
#pragma once

#include <string>

#include "pointing/calendar_date.h"

namespace dishaim {

// `value` with `decimals` decimals, never "-0.0".
std::string fixedDecimals(double value, int decimals);

// The shortest text that reads back as `value`: a given coordinate comes back as it was typed.
std::string shortestText(double value);
std::string shortestText(float value);

// The date as YYYY-MM-DD.
std::string isoDate(const pointing::CalendarDate& date);

}  // namespace dishaim
