// What a parked program waits for: the one thing its host must know to drive it on. The console
// parks the program with one of these, and the session (app/session.h) hands the same to its host.
#pragma once

namespace dishaim {

enum class WaitKind {
    ended,             // no wait: the run has ended (and, inside the core, the program runs)
    keyAtProgramPoll,  // a polling loop of the program found the key queue empty
    keyAtLineEditor,   // the line editor waits for the next key of a typed line
    tone,              // a tone to start sounding; the program goes on at once
    closingPause,      // the logo is to stay for the closing pause
    stepEntered,       // the program enters another of its steps; the program goes on at once
};

struct Wait {
    WaitKind kind = WaitKind::ended;
    int toneFrequencyHz = 0;  // for a tone
    int toneDurationMs = 0;   // for a tone
};

// Whether the program waits for a key: the host gives it one, or lets it go on without.
constexpr bool waitsForKey(WaitKind kind) {
    return kind == WaitKind::keyAtProgramPoll || kind == WaitKind::keyAtLineEditor;
}

// How long an interactive host holds the logo for the closing pause.
inline constexpr int kClosingPauseMs = 1500;

}  // namespace dishaim
