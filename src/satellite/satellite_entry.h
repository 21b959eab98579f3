// Asking for the satellite's longitude (a bare Enter or a value below 1 shows the guide) and its
// side, east or west.
#pragma once

#include "app/program_state.h"
#include "console/console.h"

namespace dishaim {

// Sets `satLongitude` (at least 1) and `satSide` (as typed).
Task<> askSatellite(Console& console, ProgramState& state);

}  // namespace dishaim
