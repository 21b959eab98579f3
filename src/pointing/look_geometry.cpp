#include "pointing/look_geometry.h"

#include <cmath>

#include "pointing/angles.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

namespace {

constexpr double kSpeedOfLightKmPerS = 299792.458;

}  // namespace

LookGeometry lookGeometry(const Station& station, double satelliteLongitudeDeg) {
    const Vector3 toSatellite =
        geostationaryPosition(satelliteLongitudeDeg) - earthFixedPosition(station);
    const LocalFrame frame = localFrame(station);
    const double east = dot(toSatellite, frame.east);
    const double north = dot(toSatellite, frame.north);
    const double up = dot(toSatellite, frame.up);

    LookGeometry geometry;
    geometry.slantRangeKm = length(toSatellite);
    geometry.trueAzimuthDeg = withinOneTurn(degrees(std::atan2(east, north)));
    geometry.elevationDeg = degrees(std::atan2(up, std::hypot(east, north)));
    geometry.lineOfSight = (1.0 / geometry.slantRangeKm) * toSatellite;
    return geometry;
}

double oneWayDelayMs(double slantRangeKm) {
    return 1000.0 * slantRangeKm / kSpeedOfLightKmPerS;
}

}  // namespace dishaim::pointing
