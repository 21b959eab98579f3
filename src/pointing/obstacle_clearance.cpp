/*
 * Takes half the beam width off the elevation, then turns that angle into a height by its tangent
 * over the distance.
 */
#include "pointing/obstacle_clearance.h"

#include <cmath>
#include <limits>

#include "pointing/angles.h"

namespace dishaim::pointing {

double beamLowerEdgeDeg(double elevationDeg, std::optional<double> beamWidthDeg) {
    return elevationDeg - beamWidthDeg.value_or(0.0) / 2.0;
}

double maxObstacleHeightM(double distanceM, double lowerEdgeDeg) {
    // The tangent grows without bound toward 90° and is negative just past it.
    if (lowerEdgeDeg >= 90.0) return std::numeric_limits<double>::infinity();
    return distanceM * std::tan(radians(lowerEdgeDeg));
}

}  // namespace dishaim::pointing
