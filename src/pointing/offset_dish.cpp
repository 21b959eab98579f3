/*
 * Splits the signed face angle into an unsigned reading and a direction of lean.
 */
#include "pointing/offset_dish.h"

#include <cmath>

namespace dishaim::pointing {

DishFace dishFace(double elevationDeg, double offsetDeg) {
    DishFace face;
    // Elevation 20 with offset 25 gives -5, so 5 forward; adding 0.0 turns a negative zero into
    // plain zero.
    face.faceElevationDeg = elevationDeg - offsetDeg + 0.0;
    face.faceFromUprightDeg = std::fabs(face.faceElevationDeg);
    face.tilt = face.faceElevationDeg > 0   ? FaceTilt::back
                : face.faceElevationDeg < 0 ? FaceTilt::forward
                                            : FaceTilt::upright;
    face.bracketElevationDeg = elevationDeg;
    return face;
}

}  // namespace dishaim::pointing
