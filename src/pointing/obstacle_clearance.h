// How tall an obstacle in the line of sight may be: a tree, a roof or a wall at a horizontal
// distance from the dish toward the satellite clears the beam when its top stays under the
// beam's lower edge there. The edge rises at the elevation less half the beam width (the
// elevation itself when the dish is not known) in a straight line from the dish: the earth's
// curvature (8 cm at 1 km) and refraction are left out, and so is the margin a beam wants beyond
// its half-power edge. A negative height means the obstacle must stay below the dish.
#pragma once

#include <optional>

namespace dishaim::pointing {

// The lower edge's elevation: the beam's centre less half its width.
double beamLowerEdgeDeg(double elevationDeg, std::optional<double> beamWidthDeg);

// The greatest height above the dish an obstacle `distanceM` away may have; infinite when the
// lower edge stands at the zenith (a dish under its satellite looks straight up).
double maxObstacleHeightM(double distanceM, double lowerEdgeDeg);

}  // namespace dishaim::pointing
