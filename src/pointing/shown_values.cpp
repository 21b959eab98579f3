#include "pointing/shown_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dishaim::pointing {

namespace {

std::string printed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

double rounded(double value, int decimals) {
    return std::strtod(printed(value, decimals).c_str(), nullptr) + 0.0;
}

double roundedAzimuth(double azimuthDeg, int decimals) {
    double turned = std::fmod(azimuthDeg, 360.0);
    if (turned < 0) turned += 360.0;
    const double shown = rounded(turned, decimals);
    return shown >= 360.0 ? 0.0 : shown;
}

std::string decimalText(double value, int decimals) {
    return printed(rounded(value, decimals), decimals);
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
