// The program's one sequence: start-up, the main cycle until the user leaves, the closing
// screens.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace dishaim {

// The whole program. It comes back at its orderly end; a run-time error or a break unwinds it.
Task<> runMainSequence(Console& console, ProgramState& state);

}  // namespace dishaim
