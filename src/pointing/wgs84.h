// The earth as the WGS84 ellipsoid, in earth-fixed coordinates (km): the origin at the earth's
// centre, z along its axis to the north pole, x through the equator at longitude 0, y at 90° E.
// The geostationary orbit is the circle of radius 42,164 km in the equatorial plane.
#pragma once

#include "pointing/station.h"
#include "pointing/vector3.h"

namespace dishaim::pointing {

inline constexpr double kWgs84SemiMajorAxisKm = 6378.137;
inline constexpr double kWgs84Flattening = 1.0 / 298.257223563;
inline constexpr double kGeostationaryRadiusKm = 42164.0;

// The unit vectors of the station's horizon: east, north and up (the ellipsoid's normal).
struct LocalFrame {
    Vector3 east;
    Vector3 north;
    Vector3 up;
};

// A direction as seen in a station's horizon.
struct HorizonDirection {
    double azimuthDeg = 0;    // clockwise from true north, [0, 360)
    double elevationDeg = 0;  // above the horizontal plane
};

// Where the station is, on the ellipsoid's surface.
Vector3 earthFixedPosition(const Station& station);

LocalFrame localFrame(const Station& station);

// The azimuth and elevation of the earth-fixed vector `toward` in the horizon `frame`.
HorizonDirection horizonDirection(const LocalFrame& frame, const Vector3& toward);

// Where a geostationary satellite at `longitudeDeg` (east positive) is.
Vector3 geostationaryPosition(double longitudeDeg);

}  // namespace dishaim::pointing
