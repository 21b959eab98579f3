#include "pointing/lnb_skew.h"

#include <cmath>

#include "pointing/angles.h"
#include "pointing/look_geometry.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

namespace {

constexpr Vector3 kEarthAxis = {0.0, 0.0, 1.0};
// Below this the vertical projects to nothing: the satellite stands at the zenith.
constexpr double kVanishingProjection = 1e-12;

}  // namespace

double lnbSkewDeg(const Station& station, double satelliteLongitudeDeg) {
    return lnbSkewDeg(station, lookGeometry(station, satelliteLongitudeDeg).lineOfSight);
}

double lnbSkewDeg(const Station& station, const Vector3& sight) {
    const LocalFrame frame = localFrame(station);
    Vector3 upright = perpendicularPart(frame.up, sight);
    // Under the satellite the dish looks straight up; its upright is then taken toward north.
    if (length(upright) < kVanishingProjection) upright = perpendicularPart(frame.north, sight);
    const Vector3 reference = perpendicularPart(kEarthAxis, sight);

    double skew =
        degrees(std::atan2(dot(sight, cross(upright, reference)), dot(upright, reference)));
    if (skew > 90.0) skew -= 180.0;
    if (skew <= -90.0) skew += 180.0;
    return skew + 0.0;
}

}  // namespace dishaim::pointing
