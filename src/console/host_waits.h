// The console's waits that only the host can serve: a tone, the closing pause, and the news of a
// step entered. Each parks the program; the host sounds the tone (and resumes at once, the tone
// playing on), holds the logo, or looks at the program's step, then resumes it.
#pragma once

#include "console/console.h"

namespace dishaim {

class HostWait {
  public:
    HostWait(Console& console, Wait wait, bool skipped = false)
        : console_(console), wait_(wait), skipped_(skipped) {}

    bool await_ready() const noexcept { return skipped_; }
    void await_suspend(co::coroutine_handle<> program) noexcept {
        console_.waiting = wait_;
        console_.stepper.park(program);
    }
    void await_resume() noexcept { console_.waiting = {}; }

  private:
    Console& console_;
    Wait wait_;
    bool skipped_ = false;  // the host has no use for this wait
};

// A square-wave tone; the program does not wait for it to end.
inline HostWait soundTone(Console& console, int frequencyHz, int durationMs) {
    return {console, {WaitKind::tone, frequencyHz, durationMs}};
}

// The closing pause, after the program's counted loop.
inline HostWait holdClosingPause(Console& console) {
    return {console, {WaitKind::closingPause}};
}

// Tells the host that the program enters another step, so what it shows beside the screen can
// follow; the program goes on at once. Only a host that asked to hear of steps is told.
inline HostWait announceStep(Console& console) {
    return {console, {WaitKind::stepEntered}, !console.announcesSteps};
}

}  // namespace dishaim
