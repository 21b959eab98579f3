#include "platform/figures/calculation_log.h"

#include <cmath>
#include <cstdio>

#include "platform/figures/model_1986.h"
#include "pointing/pointing_figures.h"

namespace dishaim {

namespace {

// A value to seven significant digits, as the results screen shows its numbers.
std::string asShown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

std::string fixed(double value, int decimals, bool sign = false) {
    char text[32];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
    return text;
}

}  // namespace

void CalculationLog::observe(ProgramView program) {
    if (program.step() != ProgramStep::results) return;
    const EarthStation& station = program.station();
    const Satellite& satellite = program.satellite();
    // The angles as the results screen rounds them, by the program's own computation.
    const Model1986 shown = model1986LookAngles(station.stationLatitude, station.stationLongitude,
                                                satellite.satLongitude, satellite.satSide);
    if (!shown.angles) return;
    calculations_.push_back({station.stationLatitude, station.stationLongitude,
                             satellite.satLongitude, satellite.satSide, shown.angles->azimuthDeg,
                             shown.angles->elevationDeg});
}

std::string calculationLine(const Calculation& calculation, const pointing::CalendarDate& date) {
    const pointing::Station station{static_cast<double>(calculation.stationLatitudeNorth),
                                    -static_cast<double>(calculation.stationLongitudeWest)};
    const double satelliteEast =
        satelliteLongitudeEast(calculation.satelliteLongitude, calculation.satelliteSide);
    const pointing::PointingFigures today = pointing::pointingFigures(station, satelliteEast, date);
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
    const double declination = today.magneticDeclinationDeg;
    return asShown(static_cast<double>(calculation.stationLatitudeNorth)) + " N " +
           asShown(static_cast<double>(calculation.stationLongitudeWest)) + " W, satellite " +
           asShown(std::fabs(satelliteEast)) + (satelliteEast < 0 ? " W" : " E") + ": azimuth " +
           fixed(static_cast<double>(calculation.azimuth), 1) + ", elevation " +
           fixed(static_cast<double>(calculation.elevation), 1) + "; compass " +
           fixed(today.magneticAzimuthDeg, 1) + " (declination " +
           fixed(std::fabs(declination), 1) + (declination < 0 ? " W" : " E") + ", " + day +
           "), LNB skew " + fixed(today.lnbSkewDeg, 1, true) +
           (today.visible ? "" : "; the satellite is below the horizon");
}

}  // namespace dishaim
