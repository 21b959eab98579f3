#include "pointing/shown_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dishaim::pointing {

namespace {

// "00" to "99" one after another: digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The last `count` digits of `value`, zeros in front, ending at `end`; where they begin.
char* putDigitsBefore(char* end, unsigned long long& value, int count) {
    for (; count >= 2; count -= 2, value /= 100) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2);
    }
    if (count == 1) {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return end;
}

// All the digits of `value` (at least one), ending at `end`; where they begin.
char* putWholeBefore(char* end, unsigned long long value) {
    for (; value >= 100; value /= 100) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2);
    }
    if (value >= 10) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2);
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

// The decimal text, correctly rounded, at `at` (which has room for kMostDecimalTextBytes); where it
// ends. By the standard library's own conversion where it has one for floating point, else by the
// C library's. `dishaim aim --csv` writes some fifty figures a site, so a figure that is not near a
// tie of its last decimal (by far the most) is written from its scaled, rounded integer, which is
// then the same text. With `unsignedZero` a text of zeros has no minus sign.
char* putPrinted(char* at, double value, int decimals, bool unsignedZero) {
    decimals = std::clamp(decimals, 0, kMostDecimals);
    constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    constexpr double kExactBelow = 1e9;  // the scaling then errs by under 1.2e-7
    constexpr double kTieMargin = 1e-6;
    if (decimals <= 6 && std::fabs(value) < kExactBelow / kPowers[decimals]) {
        const double scaled = std::fabs(value) * kPowers[decimals];
        const auto whole = static_cast<long long>(scaled + 0.5);
        if (std::fabs(scaled - static_cast<double>(whole)) < 0.5 - kTieMargin) {
            // Written from its end into a scratch text, two digits at a time: the digits after
            // the point, the point, the whole part, the sign; then copied out in one piece.
            auto digits = static_cast<unsigned long long>(whole);
            const bool minus = std::signbit(value) && !(unsignedZero && digits == 0);
            char text[32];
            char* const end = text + sizeof text;
            char* first = putDigitsBefore(end, digits, decimals);
            if (decimals > 0) *--first = '.';
            first = putWholeBefore(first, digits);
            if (minus) *--first = '-';
            const auto length = static_cast<std::size_t>(end - first);
            std::memcpy(at, first, length);
            return at + length;
        }
    }
#if defined(__cpp_lib_to_chars)
    char* const end =
        std::to_chars(at, at + kMostDecimalTextBytes, value, std::chars_format::fixed, decimals)
            .ptr;
#else
    char* const end = at + std::snprintf(at, kMostDecimalTextBytes, "%.*f", decimals, value);
#endif
    // The rounded value prints as the text it was read from; only a negative zero loses its sign.
    if (unsignedZero && *at == '-' &&
        std::all_of(at + 1, end, [](char c) { return c == '0' || c == '.'; })) {
        std::memmove(at, at + 1, static_cast<std::size_t>(end - at - 1));
        return end - 1;
    }
    return end;
}

// `value` (0 to 10^width - 1) in `width` digits, zeros in front, at `text`.
void putDigits(char* text, int value, int width) {
    auto digits = static_cast<unsigned long long>(value);
    putDigitsBefore(text + width, digits, width);
}

// "YYYY-MM-DD" at `text`, for a year of four digits.
void putDate(char* text, const CalendarDate& date) {
    putDigits(text, date.year, 4);
    text[4] = '-';
    putDigits(text + 5, date.month, 2);
    text[7] = '-';
    putDigits(text + 8, date.day, 2);
}

bool hasFourDigitYear(const CalendarDate& date) {
    return date.year >= 0 && date.year <= 9999;
}

// The number the text [text, end) reads as; a terminator may be written at `end`.
double readBack(char* text, char* end) {
#if defined(__cpp_lib_to_chars)
    double read = 0;
    std::from_chars(text, end, read);
    return read;
#else
    *end = '\0';
    return std::strtod(text, nullptr);
#endif
}

}  // namespace

double rounded(double value, int decimals) {
    char text[kMostDecimalTextBytes + 1];
    return readBack(text, putPrinted(text, value, decimals, false)) + 0.0;
}

double roundedAzimuth(double azimuthDeg, int decimals) {
    char text[kMostDecimalTextBytes + 1];
    return readBack(text, putAzimuthText(text, azimuthDeg, decimals));
}

char* putAzimuthText(char* at, double azimuthDeg, int decimals) {
    double turned = std::fmod(azimuthDeg, 360.0);
    if (turned < 0) turned += 360.0;
    char* const end = putDecimalText(at, turned, decimals);
    // What rounds up to a whole turn is north.
    if (end - at >= 3 && std::memcmp(at, "360", 3) == 0) return putDecimalText(at, 0.0, decimals);
    return end;
}

std::string decimalText(double value, int decimals) {
    char text[kMostDecimalTextBytes];
    return std::string(text, putDecimalText(text, value, decimals));
}

char* putDecimalText(char* at, double value, int decimals) {
    return putPrinted(at, value, decimals, true);
}

SkewTurn skewTurn(double skewDeg, int decimals) {
    const double shown = rounded(skewDeg, decimals);
    return shown > 0 ? SkewTurn::clockwise : shown < 0 ? SkewTurn::anticlockwise : SkewTurn::none;
}

std::string_view skewTurnWord(SkewTurn turn) {
    switch (turn) {
        case SkewTurn::clockwise:
            return "clockwise";
        case SkewTurn::anticlockwise:
            return "anticlockwise";
        case SkewTurn::none:
            return "";
    }
    return "";
}

std::string isoDateText(const CalendarDate& date) {
    if (hasFourDigitYear(date)) {
        char text[10];
        putDate(text, date);
        return std::string(text, sizeof text);
    }
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

UtcSeconds nearestMinute(UtcSeconds instant) {
    return std::chrono::floor<std::chrono::minutes>(instant + std::chrono::seconds{30});
}

namespace {

// An instant rounded to the minute: its UTC day and the minute of that day.
struct DayMinute {
    std::chrono::sys_days day;
    int minuteOfDay = 0;
};

DayMinute dayMinute(UtcSeconds instant) {
    const auto minutes = std::chrono::floor<std::chrono::minutes>(nearestMinute(instant));
    const auto day = std::chrono::floor<std::chrono::days>(minutes);
    return {day, static_cast<int>((minutes - day).count())};
}

// "HH:MM" at `text`.
void putClock(char* text, int minuteOfDay) {
    std::memcpy(text, &kDigitPairs[2 * (minuteOfDay / 60)], 2);
    text[2] = ':';
    std::memcpy(text + 3, &kDigitPairs[2 * (minuteOfDay % 60)], 2);
}

}  // namespace

std::string utcClockText(UtcSeconds instant) {
    char text[5];
    putClock(text, dayMinute(instant).minuteOfDay);
    return std::string(text, sizeof text);
}

void appendUtcIsoMinuteText(std::string& out, UtcSeconds instant) {
    UtcMinuteTexts().append(out, instant);
}

void UtcMinuteTexts::append(std::string& out, UtcSeconds instant) {
    char text[kMostBytes];
    out.append(text, put(text, instant));
}

char* UtcMinuteTexts::put(char* at, UtcSeconds instant) {
    const DayMinute minute = dayMinute(instant);
    const auto dayNumber = minute.day.time_since_epoch().count();
    DayText& known = days_[static_cast<unsigned>(dayNumber) % kDaysKept];
    if (!known.held || known.dayNumber != dayNumber) {
        const std::chrono::year_month_day ymd{minute.day};
        const CalendarDate date{static_cast<int>(ymd.year()),
                                static_cast<int>(static_cast<unsigned>(ymd.month())),
                                static_cast<int>(static_cast<unsigned>(ymd.day()))};
        if (!hasFourDigitYear(date)) {
            const std::string text = isoDateText(date) + "T" + utcClockText(instant) + "Z";
            return std::copy(text.begin(), text.end(), at);
        }
        putDate(known.text, date);
        known.dayNumber = dayNumber;
        known.held = true;
    }
    std::memcpy(at, known.text, sizeof known.text);
    at += sizeof known.text;
    at[0] = 'T';
    putClock(at + 1, minute.minuteOfDay);
    at[6] = 'Z';
    return at + 7;
}

std::string utcIsoMinuteText(UtcSeconds instant) {
    std::string text;
    appendUtcIsoMinuteText(text, instant);
    return text;
}

}  // namespace dishaim::pointing
