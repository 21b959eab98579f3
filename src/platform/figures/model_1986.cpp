/*
 * Feeds a station and a satellite through the program's own steps in their order: the station is
 * prepared from map readouts, the angles are computed, then rounded.
 */
#include "platform/figures/model_1986.h"

#include "console/errors.h"
#include "lookangles/look_angles.h"
#include "lookangles/results_report.h"

namespace dishaim {

Model1986 model1986LookAngles(float latitudeNorthDeg, float longitudeWestDeg,
                              float satelliteLongitudeDeg, std::string_view satelliteSide) {
    MapCursor readouts;
    readouts.latitude = latitudeNorthDeg;
    readouts.longitude = longitudeWestDeg;
    EarthStation station;
    prepareStation(station, readouts);
    const Satellite satellite{satelliteLongitudeDeg, std::string(satelliteSide)};
    LookAngleResults results;
    try {
        computeLookAngles(results, station, satellite);
        // As the results screen rounds them before it shows them.
        roundResults(results, kShownDecimals);
    } catch (const RunTimeError& error) {
        // A run-time error in the computing or the rounding ends here: no angles, just the
        // message, so a caller must test `angles` before reading it.
        return {{}, std::string(errorMessage(static_cast<int>(error.code)))};
    }
    return {Angles1986{results.azimuth, results.elevation}, ""};
}

}  // namespace dishaim
