// The fixed screens at the start and the end of a run: the two sprites made, the title and two
// instruction pictures each until a key; the closing picture until a key, the logo for the
// closing pause, the orderly end.
#pragma once

#include "app/program_state.h"
#include "console/console.h"

namespace dishaim {

// Makes the sprites and shows the three start pictures; leaves the graphics mode on.
Task<> startUp(Console& console, ProgramState& state);

// Shows the closing picture and the logo, then ends the program (it never completes).
Task<> closeDown(Console& console, ProgramState& state);

}  // namespace dishaim
