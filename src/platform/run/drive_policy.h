// How every host drives a session: after each `advance`, what to do next, from what the session
// came back waiting for and what the host's queue holds. The window, the terminal, the headless
// run, the page and the tests all follow this one rule; what each does for a move (how it asks
// its user, how it sounds a tone) is its own.
//
// Keys typed ahead into the session go in first. A host that hands its inputs over one at a time
// (a test poll by poll) hands the next at each wait for a key. With nothing to give, an
// interactive host lets the program make idle passes while they still change the screen (the map
// prints its readouts and draws its ring), so the user never waits on a stale screen, and asks
// the user once the session has settled, or at once at the line editor, where an idle pass
// changes nothing. A scripted host is asked at the first wait with nothing to give: it decides by
// its own rule whether the run goes on.
#pragma once

#include <cstddef>

#include "console/wait.h"

namespace dishaim {

enum class HostKind {
    interactive,  // a person plays: idle passes run until the screen settles
    scripted,     // a script plays: asked at once when nothing is left to give
};

// What the host holds for the program at a wait.
struct HostQueue {
    std::size_t inSession = 0;  // inputs queued in the session, for the program to take
    bool holdsInput = false;    // an input the host has not handed over yet
};

enum class NextMove {
    advance,    // advance at once: the program has what it needs, or goes on without
    handInput,  // hand the host's next input to the session, then advance
    askUser,    // wait for the user (or the script's rule), who may type or stop the run
    soundTone,  // start the tone the wait names, then advance while it sounds
    holdPause,  // hold the closing pause, then advance
    finish,     // the run has ended: read its outcome
};

constexpr NextMove nextMove(const Wait& wait, bool settled, HostQueue queue, HostKind host) {
    switch (wait.kind) {
        case WaitKind::ended:
            return NextMove::finish;
        case WaitKind::tone:
            return NextMove::soundTone;
        case WaitKind::closingPause:
            return NextMove::holdPause;
        case WaitKind::stepEntered:
            return NextMove::advance;
        case WaitKind::keyAtProgramPoll:
        case WaitKind::keyAtLineEditor:
            break;
    }
    if (queue.inSession > 0) return NextMove::advance;
    if (queue.holdsInput) return NextMove::handInput;
    const bool stillChanging = wait.kind == WaitKind::keyAtProgramPoll && !settled;
    if (host == HostKind::interactive && stillChanging) return NextMove::advance;
    return NextMove::askUser;
}

}  // namespace dishaim
