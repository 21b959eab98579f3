#include "platform/aim/aim_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace dishaim {

namespace {

constexpr int kJsonDecimals = 3;

// `value` with `decimals` decimals, never "-0.0".
std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, end);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Degrees with their hemisphere letter: "38.9072° N".
std::string hemisphereDegrees(double value, char positive, char negative, int decimals) {
    return fixed(std::fabs(value), decimals) + "\u00b0 " + (value < 0 ? negative : positive);
}

// The width of UTF-8 text on a terminal: one column a character (the degree sign is two bytes).
std::size_t columns(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

void padTo(std::string& line, std::size_t width) {
    const std::size_t used = columns(line);
    if (used < width) line.append(width - used, ' ');
}

// A label, a value and a note, in columns.
std::string row(const std::string& label, const std::string& value, const std::string& note) {
    constexpr std::size_t kValueColumn = 19;
    constexpr std::size_t kNoteColumn = 31;
    std::string line = label;
    padTo(line, kValueColumn);
    line += value;
    if (!note.empty()) {
        padTo(line, std::max(kNoteColumn, columns(line) + 2));
        line += note;
    }
    return line + "\n";
}

std::string degreesText(double value) {
    return fixed(value, 1) + "\u00b0";
}

}  // namespace

std::string isoDate(const pointing::CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string aimTable(const AimResult& result) {
    const pointing::PointingFigures& f = result.figures;
    const double satellite = result.satelliteLongitudeDeg;
    std::string out;
    out += row("Station",
               hemisphereDegrees(result.station.latitudeDeg, 'N', 'S', 4) + "  " +
                   hemisphereDegrees(result.station.longitudeDeg, 'E', 'W', 4),
               result.stationName.value_or(""));
    out += row("Satellite",
               shortest(std::fabs(satellite)) + "\u00b0 " + (satellite < 0 ? "W" : "E"), "");
    out += row("Date", isoDate(result.date), "");
    out += row("True azimuth", degreesText(f.trueAzimuthDeg), "clockwise from true north");
    out += row("Compass azimuth", degreesText(f.magneticAzimuthDeg),
               "magnetic; declination " + hemisphereDegrees(f.magneticDeclinationDeg, 'E', 'W', 1));
    out += row("Elevation", degreesText(f.elevationDeg),
               degreesText(f.apparentElevationDeg) + " apparent, with refraction");
    out += row("LNB skew", (f.lnbSkewDeg > 0 ? "+" : "") + degreesText(f.lnbSkewDeg),
               "clockwise as seen from behind the dish");
    out += row("Slant range", fixed(f.slantRangeKm, 0) + " km",
               "one-way delay " + fixed(f.oneWayDelayMs, 1) + " ms");
    out += row("Above the horizon", f.visible ? "yes" : "no", "");
    if (result.model1986) {
        out += row("1986 program",
                   "azimuth " + shortest(result.model1986->azimuthDeg) + "\u00b0, elevation " +
                       shortest(result.model1986->elevationDeg) + "\u00b0",
                   "");
    } else {
        out += row("1986 program", "no figures", "");
    }
    for (const std::string& warning : result.warnings) out += "warning: " + warning + "\n";
    return out;
}

std::string aimJson(const AimResult& result) {
    const pointing::PointingFigures& f = result.figures;
    auto angle = [](double value) { return fixed(value, kJsonDecimals); };
    std::string out = "{";
    out += "\"station\": {\"latitude_deg\": " + shortest(result.station.latitudeDeg) +
           ", \"longitude_deg\": " + shortest(result.station.longitudeDeg);
    if (result.stationName) out += ", \"name\": " + jsonString(*result.stationName);
    out += "}, ";
    out += "\"satellite_longitude_deg\": " + shortest(result.satelliteLongitudeDeg) + ", ";
    out += "\"date\": " + jsonString(isoDate(result.date)) + ", ";
    out += "\"true_azimuth_deg\": " + angle(f.trueAzimuthDeg) + ", ";
    out += "\"elevation_deg\": " + angle(f.elevationDeg) + ", ";
    out += "\"apparent_elevation_deg\": " + angle(f.apparentElevationDeg) + ", ";
    out += "\"magnetic_declination_deg\": " + angle(f.magneticDeclinationDeg) + ", ";
    out += "\"magnetic_azimuth_deg\": " + angle(f.magneticAzimuthDeg) + ", ";
    out += "\"lnb_skew_deg\": " + angle(f.lnbSkewDeg) + ", ";
    out += "\"slant_range_km\": " + fixed(f.slantRangeKm, kJsonDecimals) + ", ";
    out += "\"one_way_delay_ms\": " + fixed(f.oneWayDelayMs, kJsonDecimals) + ", ";
    out += std::string("\"visible\": ") + (f.visible ? "true" : "false") + ", ";
    out += "\"warnings\": [";
    for (std::size_t i = 0; i < result.warnings.size(); ++i) {
        out += (i == 0 ? "" : ", ") + jsonString(result.warnings[i]);
    }
    out += "], ";
    out += "\"model_1986\": ";
    if (result.model1986) {
        out += "{\"azimuth_deg\": " + shortest(result.model1986->azimuthDeg) +
               ", \"elevation_deg\": " + shortest(result.model1986->elevationDeg) + "}";
    } else {
        out += "null";
    }
    return out + "}\n";
}

}  // namespace dishaim
