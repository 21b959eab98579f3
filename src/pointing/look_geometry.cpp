/*
 * Finds the vector from the station to the satellite in earth-fixed kilometres and reads the
 * azimuth, elevation, range and unit direction all from it.
 */
#include "pointing/look_geometry.h"

#include "pointing/speed_of_light.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

LookGeometry lookGeometry(const Station& station, double satelliteLongitudeDeg) {
    return lookGeometry(station, earthFixedPosition(station), satelliteLongitudeDeg);
}

LookGeometry lookGeometry(const Station& station, const Vector3& positionKm,
                          double satelliteLongitudeDeg) {
    const Vector3 toSatellite = geostationaryPosition(satelliteLongitudeDeg) - positionKm;
    const HorizonDirection direction = horizonDirection(localFrame(station), toSatellite);

    LookGeometry geometry;
    geometry.slantRangeKm = length(toSatellite);
    geometry.trueAzimuthDeg = direction.azimuthDeg;
    geometry.elevationDeg = direction.elevationDeg;
    // Uses the range stored just above, so that assignment has to come first.
    geometry.lineOfSight = (1.0 / geometry.slantRangeKm) * toSatellite;
    return geometry;
}

double oneWayDelayMs(double slantRangeKm) {
    // Kilometres over kilometres per second give seconds, hence the factor 1000: 37500 km takes
    // about 125 ms.
    return 1000.0 * slantRangeKm / kSpeedOfLightKmPerS;
}

}  // namespace dishaim::pointing
