// Asking for the satellite's longitude (a bare Enter or a value below 1 shows the guide) and its
// side, east or west.
#pragma once

#include "console/console.h"
#include "state/satellite.h"

namespace dishaim {

// Sets `satLongitude` (at least 1) and `satSide` (as typed).
Task<> askSatellite(Console& console, Satellite& satellite);

}  // namespace dishaim
