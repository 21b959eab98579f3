// Asking for the satellite's longitude (a bare Enter or a value below 1 shows the guide) and its
// side, east or west.
#pragma once

#include "console/console.h"
#include "state/satellite.h"

namespace dishaim {

// A typed longitude below this, a bare Enter's 0 included, is "unknown": the guide is shown and
// the longitude asked for again.
inline constexpr float kLowestKnownLongitude = 1.0f;

inline bool longitudeIsUnknown(float degrees) {
    return degrees < kLowestKnownLongitude;
}

// Sets `satLongitude` (at least 1) and `satSide` (as typed).
Task<> askSatellite(Console& console, Satellite& satellite);

}  // namespace dishaim
