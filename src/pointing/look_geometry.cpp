#include "pointing/look_geometry.h"

#include "pointing/speed_of_light.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

LookGeometry lookGeometry(const Station& station, double satelliteLongitudeDeg) {
    const Vector3 toSatellite =
        geostationaryPosition(satelliteLongitudeDeg) - earthFixedPosition(station);
    const HorizonDirection direction = horizonDirection(localFrame(station), toSatellite);

    LookGeometry geometry;
    geometry.slantRangeKm = length(toSatellite);
    geometry.trueAzimuthDeg = direction.azimuthDeg;
    geometry.elevationDeg = direction.elevationDeg;
    geometry.lineOfSight = (1.0 / geometry.slantRangeKm) * toSatellite;
    return geometry;
}

double oneWayDelayMs(double slantRangeKm) {
    return 1000.0 * slantRangeKm / kSpeedOfLightKmPerS;
}

}  // namespace dishaim::pointing
