/*
 * Lays out one answer as a table for a reader, with a label, a value and a note on each line.
 * aimTable takes the AimResult from station to warnings and joins the text its helpers return;
 * they share no state and take the pointing figures as already worked out, adding rounding, units,
 * wording and the grouping of outages into seasons. A helper with nothing to tell returns an empty
 * string, so its rows drop out. Apart from the warnings, every line is built by row(), which sets
 * the columns.
 */
#include "platform/aim/aim_report.h"

#include <algorithm>
#include <cmath>

#include "platform/aim/number_texts.h"
#include "pointing/shown_values.h"

namespace dishaim {

namespace {

using pointing::decimalText;

constexpr int kTableDecimals = 1;
constexpr double kMetresPerFoot = 0.3048;

// Degrees with their hemisphere letter: "38.9072° N".
std::string hemisphereDegrees(double value, char positive, char negative, int decimals) {
    // The letter follows the rounded value, not the raw one: at 4 decimals -0.00004 is shown as
    // 0.0000, and so takes the positive letter.
    const bool shownNegative = pointing::rounded(value, decimals) < 0;
    return decimalText(std::fabs(value), decimals) + "\u00b0 " +
           (shownNegative ? negative : positive);
}

// The width of UTF-8 text on a terminal: one column a character (the degree sign is two bytes).
std::size_t columns(const std::string& text) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the two bytes of the
    // degree sign add one column.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Text already at or past `width` is left whole, never cut.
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
        // A long value pushes its note along instead of running into it: a 22-column station value
        // from column 19 ends at 41, so the note starts at 43, not 31.
        padTo(line, std::max(kNoteColumn, columns(line) + 2));
        line += note;
    }
    return line + "\n";
}

std::string degreesText(double value) {
    return decimalText(value, kTableDecimals) + "\u00b0";
}

// Plain rounding would show 359.96 as 360.0, so an azimuth has its own rounding before it becomes
// text.
std::string azimuthText(double value) {
    return degreesText(pointing::roundedAzimuth(value, kTableDecimals));
}

// The local time and, where the zone is not UTC itself, the UTC time: "12:42 MDT (18:42 UTC)".
std::string bothClocks(const AimResult& result, pointing::UtcSeconds instant) {
    const LocalClock local = result.localClock(instant);
    const std::string utc = pointing::utcClockText(instant) + " UTC";
    // A zero offset alone is not enough: a zone such as WET in winter still gets both clocks,
    // because its abbreviation differs.
    const bool isUtc =
        local.offsetMinutes == 0 && (local.abbreviation == "UTC" || local.abbreviation == "GMT");
    return isUtc ? utc : clockText(local) + " (" + utc + ")";
}

std::string compassRow(const AimResult& result) {
    const pointing::PointingFigures& f = result.figures;
    const std::string declination =
        "declination " + hemisphereDegrees(f.magneticDeclinationDeg, 'E', 'W', kTableDecimals);
    // The declination stays in the note even when no compass azimuth is given.
    if (!f.compassUsable) {
        return row("Compass azimuth", "none",
                   "a compass is unreliable here (horizontal field " +
                       decimalText(f.horizontalFieldNt, 0) + " nT); " + declination);
    }
    return row("Compass azimuth", azimuthText(f.magneticAzimuthDeg), "magnetic; " + declination);
}

std::string dishRows(const AimResult& result) {
    const pointing::InstallationFigures& i = result.installation;
    std::string out;
    if (result.dish.offsetDeg > 0) {
        // The tilt's words are chosen from the rounded angle so that they agree with the figure
        // beside them: -0.04 gives 0.0 and "upright". The words carry the direction, so the angle
        // is printed without its sign.
        const double face = pointing::rounded(i.face.faceElevationDeg, kTableDecimals);
        const std::string tilt = face > 0   ? "leaning back from upright"
                                 : face < 0 ? "tipped forward from upright"
                                            : "upright";
        out += row("Dish face", degreesText(std::fabs(face)),
                   tilt + " (an inclinometer on the face); a bracket scale made for the " +
                       degreesText(result.dish.offsetDeg) + " offset is set to " +
                       degreesText(i.face.bracketElevationDeg));
    }
    // Only the beam width is tested, yet diameter, frequency and tolerance are dereferenced too:
    // whoever fills the result must set them whenever the beam width is set.
    if (i.beamWidthDeg) {
        out += row("Beam width", degreesText(*i.beamWidthDeg),
                   "about 70 wavelengths / " + shortestText(*result.dish.diameterM) + " m at " +
                       shortestText(*result.dish.frequencyGHz) + " GHz; aim within \u00b1" +
                       degreesText(*i.toleranceDeg) + " (1 dB)");
    }
    return out;
}

std::string skewRow(const AimResult& result) {
    const double skew = result.figures.lnbSkewDeg;
    if (!result.installation.skewApplies) {
        return row("LNB skew", "none",
                   "a circular LNB needs no turn (a linear one would turn " +
                       degreesText(std::fabs(skew)) + ")");
    }
    // The turn is decided at the same decimals as the printed skew, so that the word and the
    // figure agree.
    const pointing::SkewTurn turn = pointing::skewTurn(skew, kTableDecimals);
    if (turn == pointing::SkewTurn::none) return row("LNB skew", degreesText(0.0), "upright");
    return row("LNB skew", degreesText(std::fabs(skew)),
               std::string(pointing::skewTurnWord(turn)) + " as seen from behind the dish");
}

// A length to 0.1 in the unit it was given in: "25 ft", "6.8 m".
std::string lengthText(double metres, bool inFeet) {
    // Rounding comes after the conversion, so a length given in feet comes back as it was typed:
    // 7.62 m / 0.3048 is "25 ft".
    const double size = inFeet ? metres / kMetresPerFoot : metres;
    return shortestText(pointing::rounded(size, kTableDecimals)) + (inFeet ? " ft" : " m");
}

std::string obstacleRows(const AimResult& result) {
    std::string out;
    // The clearances and the obstacles as given are matched by index, so both lists must keep the
    // same order; the second supplies only the unit.
    for (std::size_t k = 0; k < result.installation.obstacles.size(); ++k) {
        const pointing::ObstacleClearance& obstacle = result.installation.obstacles[k];
        const bool feet = result.obstacles[k].inFeet;
        // Rounding to the centimetre before the sign is tested makes -0.004 m count as level with
        // the dish, not below it. Infinity has to be tested first, since it would also pass
        // `height >= 0`.
        const double height = pointing::rounded(obstacle.maxHeightM, 2);
        const std::string note =
            std::isinf(height) ? "may stand at any height: the dish looks straight up"
            : height >= 0      ? "may stand up to " + lengthText(height, feet) + " above the dish"
                               : "must stay " + lengthText(-height, feet) + " below the dish";
        out += row("Obstacle", lengthText(obstacle.distanceM, feet) + " away", note);
    }
    return out;
}

std::string sunRows(const AimResult& result) {
    const pointing::InstallationFigures& i = result.installation;
    std::string out;
    for (const pointing::SunAlignment& alignment : i.sunAlignments) {
        const std::string elevation = degreesText(alignment.sunElevationDeg);
        out += row("Sun at azimuth", bothClocks(result, alignment.instant),
                   alignment.sunElevationDeg > 0
                       ? "the sun " + elevation +
                             " up: a plumb stick's shadow points away from the satellite"
                       : "the sun is down then (" + elevation + ")");
    }
    // Each season in a line: its first and last days and its longest outage.
    for (std::size_t first = 0; first < i.sunOutages.size();) {
        // A season runs on while the next outage starts less than 30 days after the last one
        // ended. The gap is taken between neighbours, so the list must be in time order. With
        // outages 0 to 7 in March and 8 to 15 in October, the first pass ends with `last` at 7 and
        // the next starts at 8.
        std::size_t last = first;
        while (last + 1 < i.sunOutages.size() &&
               i.sunOutages[last + 1].start - i.sunOutages[last].end < std::chrono::days{30}) {
            ++last;
        }
        // The range's end is exclusive, hence the + 1 to take in `last`; of equally long outages
        // the earliest is named.
        const auto longest =
            std::max_element(i.sunOutages.begin() + static_cast<std::ptrdiff_t>(first),
                             i.sunOutages.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                             [](const pointing::SunOutage& a, const pointing::SunOutage& b) {
                                 return a.end - a.start < b.end - b.start;
                             });
        // Days are read from the local clock: an outage starting at 01:00 UTC where the offset is
        // -360 minutes is listed under the day before. The closing date is the day the last outage
        // starts.
        out +=
            row("Sun outages",
                pointing::isoDateText(result.localClock(i.sunOutages[first].start).date) + " to " +
                    pointing::isoDateText(result.localClock(i.sunOutages[last].start).date),
                "longest " + pointing::isoDateText(result.localClock(longest->start).date) + ", " +
                    bothClocks(result, longest->start) + " to " + bothClocks(result, longest->end) +
                    "; the sun within " + degreesText(i.outageLimitDeg) + " of the satellite");
        first = last + 1;
    }
    return out;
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
    // The raw sign can choose the letter here, because the shortest text does no rounding that
    // could turn a small longitude into zero.
    out += row("Satellite",
               shortestText(std::fabs(satellite)) + "\u00b0 " + (satellite < 0 ? "W" : "E"), "");
    out += row("Date", pointing::isoDateText(result.date), "");
    out += row("True azimuth", azimuthText(f.trueAzimuthDeg), "clockwise from true north");
    out += compassRow(result);
    out += row("Elevation", degreesText(f.elevationDeg),
               degreesText(f.apparentElevationDeg) + " apparent, with refraction");
    out += dishRows(result);
    out += skewRow(result);
    out += row("Slant range", decimalText(f.slantRangeKm, 0) + " km",
               "one-way delay " + decimalText(f.oneWayDelayMs, 1) + " ms");
    out += row("Above the horizon", f.visible ? "yes" : "no", "");
    out += obstacleRows(result);
    out += sunRows(result);
    // These angles are floats and are passed on as such, so the text has single precision's own
    // digits and not the longer ones of a widened double. Without them the row still appears,
    // saying so.
    if (result.model1986) {
        out += row("1986 program",
                   "azimuth " + shortestText(result.model1986->azimuthDeg) + "\u00b0, elevation " +
                       shortestText(result.model1986->elevationDeg) + "\u00b0",
                   "");
    } else {
        out += row("1986 program", "no figures", "");
    }
    // Warnings come last, one to a line and outside the columns, in the order the result holds
    // them.
    for (const std::string& warning : result.warnings) out += "warning: " + warning + "\n";
    return out;
}

}  // namespace dishaim
