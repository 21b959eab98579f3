// The program's one sequence: start-up, the main cycle until the user leaves, the closing
// screens.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace dishaim {

// The whole program. It never completes: it ends by the orderly end or by a run-time error.
Task<> runMainSequence(Console& console, ProgramState& state);

}  // namespace dishaim
