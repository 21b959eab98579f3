// A whole run: the console set up, the program's sequence, and its end.
//
// The program is plain sequential code; every end (the orderly one, a run-time error, a break, a
// stop asked for by the front-end) unwinds to `runProgram`, which writes what that end writes on
// the screen and returns how the run ended. The front-end's `main` acts on it.
#pragma once

#include <functional>
#include <string>

#include "app/program_state.h"
#include "console/console.h"

namespace dishaim {

enum class EndKind { orderly, runTimeError, userBreak, stopped };

struct RunOutcome {
    EndKind kind = EndKind::orderly;
    int exitStatus = 0;
    std::string report;  // the error report's line, or "*Break*"; empty otherwise
};

// Exit statuses: the orderly end 0, a run-time error report 1, a break 130.
inline constexpr int kExitOrderly = 0;
inline constexpr int kExitRunTimeError = 1;
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitScriptEnded = 3;
inline constexpr int kExitBreak = 130;

// The program: start-up, the main cycle until the user leaves, the closing screens.
void runMainSequence(Console& console, ProgramState& state);

// Sets the console up (`startConsole`), runs `body`, and ends the run as its end requires: the
// error report, "*Break*", or the orderly end's return to the start-up text mode.
RunOutcome runOnConsole(Console& console, const std::function<void(Console&)>& body,
                        int foundAdapterMode = 3);

// The whole program on a console.
RunOutcome runProgram(Console& console, ProgramState& state, int foundAdapterMode = 3);

}  // namespace dishaim
