// The LNB skew: how far to turn a linear-polarised LNB from upright so that it lines up with the
// satellite's polarisation.
//
// A geostationary satellite's polarisation reference is parallel to the earth's axis; the LNB's
// upright is the station's local vertical. Both are projected onto the plane at right angles to
// the line of sight, and the skew is the angle from the projected vertical to the projected axis.
// It is positive clockwise as seen from behind the dish looking toward the satellite (a right-hand
// turn about the line of sight), and lies in (-90°, 90°], since a polarisation turned by a half
// turn is the same polarisation. In the northern hemisphere a satellite west of the station's
// meridian gives a positive skew, one to the east a negative skew, one due south none.
#pragma once

#include "pointing/station.h"
#include "pointing/vector3.h"

namespace dishaim::pointing {

double lnbSkewDeg(const Station& station, double satelliteLongitudeDeg);
// The same along the line of sight to the satellite as lookGeometry() gives it, worked out once.
double lnbSkewDeg(const Station& station, const Vector3& lineOfSight);

}  // namespace dishaim::pointing
