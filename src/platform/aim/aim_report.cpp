#include "platform/aim/aim_report.h"

#include <algorithm>
#include <cmath>

#include "platform/aim/number_texts.h"
#include "pointing/shown_values.h"

namespace dishaim {

namespace {

// Degrees with their hemisphere letter: "38.9072° N".
std::string hemisphereDegrees(double value, char positive, char negative, int decimals) {
    return pointing::decimalText(std::fabs(value), decimals) + "\u00b0 " +
           (value < 0 ? negative : positive);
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
    return pointing::decimalText(value, 1) + "\u00b0";
}

}  // namespace

std::string aimTable(const AimResult& result) {
    const pointing::PointingFigures& f = result.figures;
    const double satellite = result.satelliteLongitudeDeg;
    std::string out;
    out += row("Station",
               hemisphereDegrees(result.station.latitudeDeg, 'N', 'S', 4) + "  " +
                   hemisphereDegrees(result.station.longitudeDeg, 'E', 'W', 4),
               result.stationName.value_or(""));
    out += row("Satellite",
               shortestText(std::fabs(satellite)) + "\u00b0 " + (satellite < 0 ? "W" : "E"), "");
    out += row("Date", pointing::isoDateText(result.date), "");
    out += row("True azimuth", degreesText(f.trueAzimuthDeg), "clockwise from true north");
    out += row("Compass azimuth", degreesText(f.magneticAzimuthDeg),
               "magnetic; declination " + hemisphereDegrees(f.magneticDeclinationDeg, 'E', 'W', 1));
    out += row("Elevation", degreesText(f.elevationDeg),
               degreesText(f.apparentElevationDeg) + " apparent, with refraction");
    out += row("LNB skew", (f.lnbSkewDeg > 0 ? "+" : "") + degreesText(f.lnbSkewDeg),
               "clockwise as seen from behind the dish");
    out += row("Slant range", pointing::decimalText(f.slantRangeKm, 0) + " km",
               "one-way delay " + pointing::decimalText(f.oneWayDelayMs, 1) + " ms");
    out += row("Above the horizon", f.visible ? "yes" : "no", "");
    if (result.model1986) {
        out += row("1986 program",
                   "azimuth " + shortestText(result.model1986->azimuthDeg) + "\u00b0, elevation " +
                       shortestText(result.model1986->elevationDeg) + "\u00b0",
                   "");
    } else {
        out += row("1986 program", "no figures", "");
    }
    for (const std::string& warning : result.warnings) out += "warning: " + warning + "\n";
    return out;
}

}  // namespace dishaim
