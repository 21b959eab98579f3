// What a parked program waits for: the one thing its host must know to drive it on.
#pragma once

namespace dishaim {

enum class WaitKind {
    none,            // running, or ended
    programPoll,     // a polling loop of the program found the key queue empty
    lineEditorPoll,  // the line editor waits for the next key of a typed line
    tone,            // a tone to start sounding; the program goes on at once
    closingPause,    // the logo is to stay for the closing pause
    stepEntered,     // the program enters another of its steps; the program goes on at once
};

// Why the core polls the keyboard: a host may treat the two waits differently.
enum class PollPurpose { program, lineEditor };

struct Wait {
    WaitKind kind = WaitKind::none;
    int frequencyHz = 0;  // for a tone
    int durationMs = 0;   // for a tone
};

// How long an interactive host holds the logo for the closing pause.
inline constexpr int kClosingPauseMs = 1500;

}  // namespace dishaim
