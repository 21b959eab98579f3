// The program's one sequence: start-up, the main cycle until the user leaves, the closing
// screens.
#pragma once

#include "app/program_state.h"
#include "console/console.h"

namespace dishaim {

// The whole program. It never completes: it ends by the orderly end or by a run-time error.
Task<> runMainSequence(Console& console, ProgramState& state);

}  // namespace dishaim
