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
    int exitStatus = 0;
    std::string report;  // the error report's line, or "*Break*"; empty otherwise
};

// Exit statuses: the orderly end 0, a run-time error report 1, a break 130; a host adds 2 for a
// bad command line and 3 for a key script used up.
inline constexpr int kExitOrderly = 0;
inline constexpr int kExitRunTimeError = 1;
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitScriptEnded = 3;
inline constexpr int kExitBreak = 130;

// Writes what the end `ending` (the exception that ended the run; none when the body came back)
// writes on the screen, and gives the outcome.
RunOutcome finishRun(Console& console, std::exception_ptr ending);

}  // namespace dishaim
