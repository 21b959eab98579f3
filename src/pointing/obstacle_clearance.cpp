#include "pointing/obstacle_clearance.h"

#include <cmath>

#include "pointing/angles.h"

namespace dishaim::pointing {

double beamLowerEdgeDeg(double elevationDeg, std::optional<double> beamWidthDeg) {
    return elevationDeg - beamWidthDeg.value_or(0.0) / 2.0;
}

double maxObstacleHeightM(double distanceM, double lowerEdgeDeg) {
    return distanceM * std::tan(radians(lowerEdgeDeg));
}

}  // namespace dishaim::pointing
