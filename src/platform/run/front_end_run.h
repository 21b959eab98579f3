// One piece of code that wires a front-end to a run: the session made from the command line (its
// pictures), the key script typed ahead, the loop that drives the session (by the drive policy,
// run/drive_policy.h), the report on standard error, the dumps and the exit status. A front-end
// gives only what is its own: how it waits for its user, sounds a tone, holds the closing pause
// and shows the end.
#pragma once

#include <optional>
#include <string>

#include "app/session.h"
#include "platform/command_line/command_line.h"
#include "platform/run/drive_policy.h"
#include "platform/run/exit_status.h"

namespace dishaim {

// A run that a front-end ends early (the window closed, a key script used up, a signal), as the
// exit status sees it (its `end`, and its `signal`). A run stopped by a signal writes no dumps, as
// when a run is killed.
using EarlyStop = RunFacts;

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Who plays: a person (the run then ends with one line per calculation made on standard
    // output) or a script (whose output stays its own).
    virtual HostKind kind() const = 0;

    // The program waits for a key, none is queued and the drive policy asks the user. Show the
    // screen and wait for the user, pushing what they type into the session; come back to let
    // the program go on (with a key, or for one more idle pass), or stop the run.
    virtual std::optional<EarlyStop> awaitInput(Session& session, const Wait& wait) = 0;

    // Starts a tone; the program goes on while it sounds.
    virtual void startTone(int frequencyHz, int durationMs) {
        (void)frequencyHz;
        (void)durationMs;
    }

    // Holds the logo for the closing pause, or stops the run.
    virtual std::optional<EarlyStop> holdClosingPause(Session& session) {
        (void)session;
        return std::nullopt;
    }

    // The run has ended (or been stopped): show the final screen as this front-end does, before
    // the report goes to standard error. Gives what goes to standard output then, if anything.
    virtual std::string finish(Session& session, bool stoppedEarly) {
        (void)session;
        (void)stoppedEarly;
        return "";
    }

    // After the report: keep the final screen of an error report or a break up for the user, if
    // this front-end does.
    virtual void holdFinalScreen(Session& session) { (void)session; }
};

// Runs the program on `frontEnd` as the command line says; gives the exit status.
int runOnFrontEnd(const CommandLine& commandLine, FrontEnd& frontEnd);

}  // namespace dishaim
