// Where to point: the true azimuth, the geometric elevation and the slant range from a station on
// the WGS84 ellipsoid to a geostationary satellite, in double precision.
#pragma once

#include "pointing/station.h"
#include "pointing/vector3.h"

namespace dishaim::pointing {

struct LookGeometry {
    double trueAzimuthDeg = 0;  // clockwise from true north, [0, 360)
    double elevationDeg = 0;    // above the plane normal to the ellipsoid at the station
    double slantRangeKm = 0;
    Vector3 lineOfSight;  // unit vector from the station to the satellite, earth-fixed
};

LookGeometry lookGeometry(const Station& station, double satelliteLongitudeDeg);
// The same for the station at its earth-fixed `positionKm`, already worked out.
LookGeometry lookGeometry(const Station& station, const Vector3& positionKm,
                          double satelliteLongitudeDeg);

// The one-way travel time of the signal over `slantRangeKm`, at the speed of light in vacuum.
double oneWayDelayMs(double slantRangeKm);

}  // namespace dishaim::pointing
