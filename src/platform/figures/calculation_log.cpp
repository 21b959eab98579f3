/*
 * Collects the calculations of a run and words each as one line. A flag raised on entering the
 * results step makes the next step change, or the end of the run, store the figures then shown.
 * Later the line builder takes a stored entry and a date, works out today's figures for the same
 * station and satellite, and joins both sets into the text.
 */
#include "platform/figures/calculation_log.h"

#include <cmath>
#include <cstdio>

#include "lookangles/results_report.h"
#include "pointing/pointing_figures.h"
#include "pointing/shown_values.h"
#include "pointing/sun_alignment.h"

namespace dishaim {

namespace {

// Today's figures (the compass heading, the declination, the skew) are a person's reading, to a
// tenth of a degree whatever the results screen rounds the program's angles to.
constexpr int kTodayDecimals = 1;

// A value to seven significant digits, as the results screen shows its numbers.
std::string asShown(double value) {
    // Seven digits cut off the tail a float shows once widened to double, so 38.91219 stays
    // 38.91219, and %g drops trailing zeros: 113 prints as 113.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

// The program's angles as the results screen rounds them.
std::string programAngleText(float angle) {
    return pointing::decimalText(static_cast<double>(angle), static_cast<int>(kShownDecimals));
}

std::string todayText(double value) {
    return pointing::decimalText(value, kTodayDecimals);
}

// "10.7 W": the size with the side's letter, never a sign beside it.
std::string withSide(double value, int decimals, const char* positive, const char* negative) {
    // The letters bring their own leading space: -10.7 with " W" as the negative gives "10.7 W",
    // and zero takes the positive letter.
    return pointing::decimalText(std::fabs(value), decimals) + (value < 0 ? negative : positive);
}

std::string skewText(double skewDeg) {
    // The turn is judged at the same number of decimals as the size is shown to; with no turn the
    // size stands alone.
    const pointing::SkewTurn turn = pointing::skewTurn(skewDeg, kTodayDecimals);
    const std::string size = todayText(std::fabs(skewDeg));
    return turn == pointing::SkewTurn::none
               ? size
               : size + " " + std::string(pointing::skewTurnWord(turn));
}

// "; the sun stands at its azimuth at 19:05 UTC", or nothing when the sun is down then.
std::string sunText(const std::vector<pointing::SunAlignment>& alignments) {
    std::string times;
    for (const pointing::SunAlignment& alignment : alignments) {
        // A sun exactly on the horizon counts as down.
        if (alignment.sunElevationDeg <= 0) continue;
        times += (times.empty() ? "" : " and ") + pointing::utcClockText(alignment.instant);
    }
    return times.empty() ? "" : "; the sun stands at its azimuth at " + times + " UTC";
}

}  // namespace

void CalculationLog::stepEntered(ProgramView program) {
    // Must come before the flag changes: the flag still tells of the step being left, while the
    // step announced has not run yet.
    noteResultsShown(program);
    atResults_ = program.step() == ProgramStep::results;
}

void CalculationLog::runEnded(ProgramView program) {
    noteResultsShown(program);
    // Cleared so that a second call adds no second copy of the last calculation.
    atResults_ = false;
}

void CalculationLog::noteResultsShown(ProgramView program) {
    if (!atResults_) return;
    const EarthStation& station = program.station();
    const Satellite& satellite = program.satellite();
    const LookAngleResults& results = program.results();
    // Filled by position, so the order must match the fields of Calculation; two floats swapped
    // would still compile.
    calculations_.push_back({station.stationLatitude, station.stationLongitude,
                             satellite.satLongitude, satellite.satSide, results.azimuth,
                             results.elevation});
}

pointing::Station calculationStation(const Calculation& calculation) {
    return {static_cast<double>(calculation.stationLatitudeNorth),
            -static_cast<double>(calculation.stationLongitudeWest)};
}

std::string calculationLine(const Calculation& calculation, const pointing::CalendarDate& date,
                            const std::optional<std::string>& nearPlace) {
    const pointing::Station station = calculationStation(calculation);
    // Side and sign become one number here: 113 with "W" gives -113, which the line prints as "113
    // W".
    const double satelliteEast =
        satelliteLongitudeEast(calculation.satelliteLongitude, calculation.satelliteSide);
    const pointing::PointingFigures today = pointing::pointingFigures(station, satelliteEast, date);
    const pointing::UtcSeconds day = pointing::startOfDayUtc(date);
    // The search spans the date's UTC day, and is skipped for a satellite below the horizon, whose
    // line has no sun times.
    const std::vector<pointing::SunAlignment> sun =
        today.visible ? pointing::sunAlignments(station, today.trueAzimuthDeg, day,
                                                day + std::chrono::days{1})
                      : std::vector<pointing::SunAlignment>{};
    return asShown(static_cast<double>(calculation.stationLatitudeNorth)) + " N " +
           asShown(static_cast<double>(calculation.stationLongitudeWest)) + " W" +
           (nearPlace ? " (near " + *nearPlace + ")" : "") + ", satellite " +
           asShown(std::fabs(satelliteEast)) + (satelliteEast < 0 ? " W" : " E") + ": azimuth " +
           programAngleText(calculation.azimuth) + ", elevation " +
           programAngleText(calculation.elevation) + "; compass " +
           todayText(pointing::roundedAzimuth(today.magneticAzimuthDeg, kTodayDecimals)) +
           " (declination " + withSide(today.magneticDeclinationDeg, kTodayDecimals, " E", " W") +
           ", " + pointing::isoDateText(date) + "), LNB skew " + skewText(today.lnbSkewDeg) +
           (today.visible ? sunText(sun) : "; the satellite is below the horizon");
}

}  // namespace dishaim
