#include "pointing/shown_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dishaim::pointing {

namespace {

// The decimal text, correctly rounded: by the standard library's own conversion where it has one
// for floating point, else by the C library's. `dishaim aim --csv` writes some fifty figures a
// site, so a figure that is not near a tie of its last decimal (by far the most) is written from
// its scaled, rounded integer, which is then the same text.
std::string printed(double value, int decimals) {
    constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    constexpr double kExactBelow = 1e9;  // the scaling then errs by under 1.2e-7
    constexpr double kTieMargin = 1e-6;
    if (decimals >= 0 && decimals <= 6 && std::fabs(value) < kExactBelow / kPowers[decimals]) {
        const double scaled = std::fabs(value) * kPowers[decimals];
        const auto whole = static_cast<long long>(scaled + 0.5);
        if (std::fabs(scaled - static_cast<double>(whole)) < 0.5 - kTieMargin) {
            char digits[24];
            int length = 0;
            for (long long rest = whole; length <= decimals || rest > 0; rest /= 10) {
                if (length == decimals && decimals > 0) digits[length++] = '.';
                digits[length++] = static_cast<char>('0' + rest % 10);
            }
            std::string text;
            text.reserve(static_cast<std::size_t>(length) + 1);
            if (std::signbit(value)) text += '-';
            for (int i = length - 1; i >= 0; --i) text += digits[i];
            return text;
        }
    }
    char text[64];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, end);
#else
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
#endif
}

// `value` (0 to 10^width - 1) in `width` digits, zeros in front, at `text`.
void putDigits(char* text, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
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

}  // namespace

double rounded(double value, int decimals) {
    const std::string text = printed(value, decimals);
#if defined(__cpp_lib_to_chars)
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read + 0.0;
#else
    return std::strtod(text.c_str(), nullptr) + 0.0;
#endif
}

double roundedAzimuth(double azimuthDeg, int decimals) {
    double turned = std::fmod(azimuthDeg, 360.0);
    if (turned < 0) turned += 360.0;
    const double shown = rounded(turned, decimals);
    return shown >= 360.0 ? 0.0 : shown;
}

std::string decimalText(double value, int decimals) {
    // The rounded value prints as the text it was read from; only a negative zero loses its sign.
    std::string text = printed(value, decimals);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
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

// "HH:MM" at `text`: the time of day of an instant rounded to the minute.
void putClock(char* text, UtcSeconds instant) {
    const UtcSeconds minute = nearestMinute(instant);
    const auto sinceMidnight = minute - std::chrono::floor<std::chrono::days>(minute);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(sinceMidnight).count();
    putDigits(text, static_cast<int>(minutes / 60), 2);
    text[2] = ':';
    putDigits(text + 3, static_cast<int>(minutes % 60), 2);
}

}  // namespace

std::string utcClockText(UtcSeconds instant) {
    char text[5];
    putClock(text, instant);
    return std::string(text, sizeof text);
}

void appendUtcIsoMinuteText(std::string& out, UtcSeconds instant) {
    const CalendarDate date = utcDateOf(nearestMinute(instant));
    if (!hasFourDigitYear(date)) {
        out += isoDateText(date) + "T" + utcClockText(instant) + "Z";
        return;
    }
    char text[17];
    putDate(text, date);
    text[10] = 'T';
    putClock(text + 11, instant);
    text[16] = 'Z';
    out.append(text, sizeof text);
}

std::string utcIsoMinuteText(UtcSeconds instant) {
    std::string text;
    appendUtcIsoMinuteText(text, instant);
    return text;
}

}  // namespace dishaim::pointing
