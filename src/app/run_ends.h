// The ends of a run: what each writes on the screen, and what the host is told.
//
// The program is plain sequential code; every end (the orderly one, a run-time error, a break)
// unwinds the program's steps as an exception to the top of the run, which writes what that end
// writes on the screen and gives back how the run ended.
#pragma once

#include <exception>
#include <string>

#include "console/console.h"

namespace dishaim {

enum class EndKind {
    orderly,       // the closing screens have run out
    runTimeError,  // an error report, e.g. "File not found at address 1F3A:0C52"
    userBreak,     // "*Break*" while a line was typed
    completed,     // a single step run on its own (by a test) came back; the program never does
    stopped,       // the host stopped the run where it waited
};

struct RunOutcome {
    EndKind kind = EndKind::orderly;
    std::string report;  // the error report's line, or "*Break*"; empty otherwise
};

// The exit status of each end is the host's to give: the program only says how it ended.

// Writes what the end `ending` (the exception that ended the run; none when the body came back)
// writes on the screen, and gives the outcome.
RunOutcome finishRun(Console& console, std::exception_ptr ending);

}  // namespace dishaim
