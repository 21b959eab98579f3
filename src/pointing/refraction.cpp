/*
 * Evaluates the refraction formula in degrees and adds it to the geometric elevation.
 */
#include "pointing/refraction.h"

#include <cmath>

#include "pointing/angles.h"

namespace dishaim::pointing {

namespace {

constexpr double kLowestFormulaElevationDeg = -1.0;
constexpr double kArcminutesPerDegree = 60.0;

}  // namespace

double refractionDeg(double geometricElevationDeg) {
    const double h = geometricElevationDeg;
    if (h < kLowestFormulaElevationDeg) return 0.0;
    // At h = 0 the angle is 2.02°, giving about 29 arcminutes, or 0.48°; -1° itself still takes
    // this path.
    const double arcminutes = 1.02 / std::tan(radians(h + 10.3 / (h + 5.11)));
    return arcminutes / kArcminutesPerDegree;
}

double apparentElevationDeg(double geometricElevationDeg) {
    return geometricElevationDeg + refractionDeg(geometricElevationDeg);
}

}  // namespace dishaim::pointing
