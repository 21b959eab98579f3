// The results screen and the continuation question.
#pragma once

#include "app/program_state.h"
#include "console/console.h"

namespace dishaim {

// Shows the results and asks "CALCULATE ANOTHER (Y/N) ?"; true exactly for "Y" or "y".
Task<bool> showResults(Console& console, ProgramState& state);

}  // namespace dishaim
