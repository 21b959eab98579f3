// An offset dish: its feed sits below the beam, and the beam leaves the dish's face at the
// offset angle above the face's own axis (17° to 27° for most consumer dishes; 0 for a
// prime-focus dish, whose beam is its axis). So the face is set to the elevation minus the
// offset: a dish whose face stands upright already looks up by its offset, and to look lower
// its face tilts forward.
//
// An inclinometer laid flat on the face reads how far the face leans from upright, which is that
// face angle; one laid on the feed arm of most offset dishes reads the same. The elevation scale
// on an offset dish's bracket is graduated for its offset, so it is set to the beam's elevation
// itself; a plain scale (made for a prime-focus dish) reads the face angle.
#pragma once

namespace dishaim::pointing {

enum class FaceTilt { upright, back, forward };

struct DishFace {
    double faceElevationDeg = 0;        // elevation - offset: the face's axis above the horizon
    double faceFromUprightDeg = 0;      // what an inclinometer on the face reads, never negative
    FaceTilt tilt = FaceTilt::upright;  // back: its top edge away from the satellite
    double bracketElevationDeg = 0;     // on a scale graduated for the offset: the elevation
};

DishFace dishFace(double elevationDeg, double offsetDeg);

}  // namespace dishaim::pointing
