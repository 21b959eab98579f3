// The exit status of a dishaim process: one decision, from how the run ended and what the host
// saw around it. The program itself knows only its own ends (the orderly one, an error report, a
// break); everything else (a bad command line, no screen, a key script used up, a window closed
// or lost, a signal, a dump or standard output that could not be written) is the host's.
//
//   0    the orderly end; the window closed or the terminal's input ended while the program ran
//   1    an error report; the window's display lost; a dump or standard output not written
//        after an end that would give 0 or 3
//   2    a bad command line; no display and no terminal
//   3    a key script used up (headless)
//   130  a break
//   128+n  signal n stopped the run (SIGINT 130, SIGTERM 143)
//
// After an error report or a break the run has ended: what the host sees then keeps that end's
// status, and a write that fails leaves it too (the failure is told on standard error).
#pragma once

#include "app/run_ends.h"

namespace dishaim {

// What ended the run, as the host saw it.
enum class RunEnd {
    program,         // the program came to one of its ends (`RunFacts::programEnd`)
    scriptUsedUp,    // a headless run's key script ran out at a wait
    userClosed,      // the user closed the window, or the terminal's input ended
    displayLost,     // the window's display went away, or the window was destroyed from outside
    signal,          // a signal stopped the run (`RunFacts::signal`)
    badCommandLine,  // the run never started: the command line is wrong
    noScreen,        // the run never started: no display and no terminal
};

struct RunFacts {
    RunEnd end = RunEnd::program;
    EndKind programEnd = EndKind::orderly;  // for RunEnd::program
    int signal = 0;                         // for RunEnd::signal
    bool writeFailed = false;  // a dump, or a line for standard output, could not be written
};

// The facts of a run that the program ended as `kind`, nothing else going wrong.
constexpr RunFacts programEnded(EndKind kind) {
    return {RunEnd::program, kind, 0, false};
}

// The facts of a run that never started, or that the host ended as `end`.
constexpr RunFacts hostEnded(RunEnd end) {
    return {end, EndKind::orderly, 0, false};
}

// The facts of a run that signal `signal` stopped.
constexpr RunFacts stoppedBySignal(int signal) {
    return {RunEnd::signal, EndKind::orderly, signal, false};
}

// The same facts, with a dump or standard output lost besides.
constexpr RunFacts withWriteFailed(RunFacts facts) {
    facts.writeFailed = true;
    return facts;
}

// The statuses, and how an end maps to one.
namespace exit_statuses {

constexpr int kOrderly = 0;
constexpr int kFailed = 1;
constexpr int kBadStart = 2;
constexpr int kScriptUsedUp = 3;
// A process ended by signal n gives 128 + n; a break gives what SIGINT gives.
constexpr int kSignalBase = 128;
constexpr int kBreak = kSignalBase + 2;

constexpr int programStatus(EndKind kind) {
    switch (kind) {
        case EndKind::orderly:
        case EndKind::stopped:
            return kOrderly;
        case EndKind::runTimeError:
            return kFailed;
        case EndKind::userBreak:
            return kBreak;
    }
    return kFailed;
}

// The status of the end itself, before what was written counts.
constexpr int endStatus(const RunFacts& facts) {
    switch (facts.end) {
        case RunEnd::program:
            return programStatus(facts.programEnd);
        case RunEnd::scriptUsedUp:
            return kScriptUsedUp;
        case RunEnd::userClosed:
            return kOrderly;
        case RunEnd::displayLost:
            return kFailed;
        case RunEnd::signal:
            return kSignalBase + facts.signal;
        case RunEnd::badCommandLine:
        case RunEnd::noScreen:
            return kBadStart;
    }
    return kFailed;
}

}  // namespace exit_statuses

// The exit status of a run with `facts` (the table at the top).
constexpr int exitStatus(const RunFacts& facts) {
    const int status = exit_statuses::endStatus(facts);
    // A run that would count as done, or as merely out of keys, has failed when what it was to
    // write is lost; an end that is a failure already keeps its own status.
    using namespace exit_statuses;
    if (facts.writeFailed && (status == kOrderly || status == kScriptUsedUp)) return kFailed;
    return status;
}

}  // namespace dishaim
