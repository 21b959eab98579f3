// The ends of a run: what each writes on the screen, and what the host is told.
//
// The program is plain sequential code. At its orderly end it writes what that end writes and
// comes back; every other end (a run-time error, a break, anything else that fails) unwinds the
// program's steps as an exception to the top of the run, which writes what that end writes on
// the screen and gives back how the run ended.
#pragma once

#include <exception>
#include <string>

#include "console/console.h"

namespace dishaim {

enum class EndKind {
    orderly,       // the program came back after its closing screens (a step run on its own, by
                   // a test, when it comes back)
    runTimeError,  // an error report, e.g. "File not found at address 1F3A:0C52"
    userBreak,     // "*Break*" while a line was typed
    stopped,       // the host stopped the run where it waited
};

struct RunOutcome {
    EndKind kind = EndKind::orderly;
    std::string report;  // the error report's line, or "*Break*"; empty otherwise
};

// The exit status of each end is the host's to give: the program only says how it ended.

// What the orderly end writes, the program's last act: a line end, the text mode the run started
// in (when another is in force) and the text cursor in its normal shape.
void writeOrderlyEnd(Console& console);

// Writes what the end `ending` (the exception that ended the run) writes on the screen, and gives
// the outcome; none is the orderly end, written already.
RunOutcome finishRun(Console& console, std::exception_ptr ending);

// The outcomes of a run whose end itself failed (memory ran out while its report was made),
// made while they still can be: making them then could fail as well.
class EndsInReserve {
  public:
    EndsInReserve();

    // The outcome for `failure`, the exception the end failed with: "Out of memory" for memory
    // that ran out, "Internal error" for anything else. Each can be taken once.
    RunOutcome take(std::exception_ptr failure) noexcept;

  private:
    RunOutcome outOfMemory_;
    RunOutcome internalError_;
};

}  // namespace dishaim
