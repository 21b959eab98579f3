#include "pointing/shown_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dishaim::pointing {

namespace {

// The decimal text, correctly rounded either way: by the standard library's own conversion where
// it has one for floating point (it is many times faster, and `dishaim aim --csv` writes nine
// figures a site), else by the C library's.
std::string printed(double value, int decimals) {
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
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

UtcSeconds nearestMinute(UtcSeconds instant) {
    return std::chrono::floor<std::chrono::minutes>(instant + std::chrono::seconds{30});
}

std::string utcClockText(UtcSeconds instant) {
    const UtcSeconds minute = nearestMinute(instant);
    const auto sinceMidnight = minute - std::chrono::floor<std::chrono::days>(minute);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(sinceMidnight).count();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return text;
}

std::string utcIsoMinuteText(UtcSeconds instant) {
    return isoDateText(utcDateOf(nearestMinute(instant))) + "T" + utcClockText(instant) + "Z";
}

}  // namespace dishaim::pointing
