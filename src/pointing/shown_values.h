// How a figure is rounded for a person or a script, in one place for every front-end: to a
// number of decimals, with no minus sign on a value that rounds to zero; an azimuth rounded first
// and kept within one turn after, so 359.96° shows as 0.0°; the skew's turn in words; instants
// to the minute.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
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

// The most decimals a text is written with (more are taken as this many), and the most bytes such
// a text takes: the largest double's 309 digits, a sign, a point and the decimals.
inline constexpr int kMostDecimals = 17;
inline constexpr std::size_t kMostDecimalTextBytes = 309 + 2 + kMostDecimals;

// The same at `at`, which has room for kMostDecimalTextBytes; where the text ends.
char* putDecimalText(char* at, double value, int decimals);
// The decimal text of `roundedAzimuth(azimuthDeg, decimals)` at `at`, likewise.
char* putAzimuthText(char* at, double azimuthDeg, int decimals);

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

// The same for instants written one after another, as the rows of a run write their outages: the
// text of a day is worked out once and kept (a few hundred days, each in its place by the day's
// number) for the instants that follow on it.
class UtcMinuteTexts {
  public:
    // The most bytes an instant's text takes (a year of four digits takes 17).
    static constexpr std::size_t kMostBytes = 32;

    void append(std::string& out, UtcSeconds instant);
    // The same at `at`, which has room for kMostBytes; where the text ends.
    char* put(char* at, UtcSeconds instant);

  private:
    static constexpr unsigned kDaysKept = 256;
    struct DayText {
        std::chrono::sys_days::rep dayNumber = 0;  // days since 1970-01-01
        bool held = false;
        char text[10] = {};  // YYYY-MM-DD
    };
    std::array<DayText, kDaysKept> days_{};
};

}  // namespace dishaim::pointing
