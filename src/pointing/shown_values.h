// How a figure is rounded for a person or a script, in one place for every front-end: to a
// number of decimals, with no minus sign on a value that rounds to zero; an azimuth rounded first
// and kept within one turn after, so 359.96° shows as 0.0°; the skew's turn in words; instants
// to the minute.
#pragma once

#include <string>
#include <string_view>

#include "pointing/universal_time.h"

namespace dishaim::pointing {

// `value` rounded to `decimals` decimals as its decimal text is, never -0.
double rounded(double value, int decimals);

// `azimuthDeg` rounded to `decimals` decimals, then within [0, 360).
double roundedAzimuth(double azimuthDeg, int decimals);

// The decimal text of `rounded(value, decimals)`: "41.8", "0.0", never "-0.0".
std::string decimalText(double value, int decimals);
// The same at the end of `out`.
void appendDecimalText(std::string& out, double value, int decimals);

// The way to turn the LNB for a skew (positive clockwise as seen from behind the dish) as shown
// to `decimals` decimals: none when it rounds to zero.
enum class SkewTurn { none, clockwise, anticlockwise };
SkewTurn skewTurn(double skewDeg, int decimals);
std::string_view skewTurnWord(SkewTurn turn);  // "", "clockwise", "anticlockwise"

// A day as YYYY-MM-DD.
std::string isoDateText(const CalendarDate& date);

// An instant to the nearest minute.
UtcSeconds nearestMinute(UtcSeconds instant);

// The time of day of an instant rounded to the minute, "18:42", and with its day in ISO 8601,
// "2026-06-01T18:42Z".
std::string utcClockText(UtcSeconds instant);
std::string utcIsoMinuteText(UtcSeconds instant);
// The same at the end of `out`.
void appendUtcIsoMinuteText(std::string& out, UtcSeconds instant);

}  // namespace dishaim::pointing
