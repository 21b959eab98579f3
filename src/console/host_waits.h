// The console's waits that only the host can serve: a tone and the closing pause. Each parks the
// program; the host sounds the tone (and resumes at once, the tone playing on) or holds the logo,
// then resumes it.
#pragma once

#include "console/console.h"

namespace dishaim {

class HostWait {
  public:
    HostWait(Console& console, Wait wait) : console_(console), wait_(wait) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> program) noexcept {
        console_.waiting = wait_;
        console_.stepper.park(program);
    }
    void await_resume() noexcept { console_.waiting = {}; }

  private:
    Console& console_;
    Wait wait_;
};

// A square-wave tone; the program does not wait for it to end.
inline HostWait soundTone(Console& console, int frequencyHz, int durationMs) {
    return {
        console, {WaitKind::tone, frequencyHz, durationMs}
    };
}

// The closing pause, after the program's counted loop.
inline HostWait holdClosingPause(Console& console) {
    return {console, {WaitKind::closingPause}};
}

}  // namespace dishaim
