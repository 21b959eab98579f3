// The blow-up view: 121x39 map pixels around the cursor redrawn five times larger, with a cursor
// that refines the readouts in steps about a fifth of the map's.
#pragma once

#include "app/program_state.h"
#include "console/console.h"

namespace dishaim {

// Captures, redraws and steers until Enter.
Task<> showBlowUpView(Console& console, ProgramState& state);

}  // namespace dishaim
