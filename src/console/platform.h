// The seam between the deterministic core and a front-end (window, terminal, browser, headless).
//
// The core owns the screen's contents (`ConsoleState`: text cells, graphics memory, the text
// cursor); a front-end only looks at them. Through this interface the core gets keys and the
// break signal, tells the front-end when the screen changed, sounds tones and pauses. Nothing
// else passes. Every wait of the program is a loop of polls: a front-end may let a poll that finds
// no key wait a little, so an idle program uses almost no CPU, but it never changes what the
// program does. A front-end may throw `StopRequested` from a poll to end the run at once.
#pragma once

#include <cstdint>
#include <optional>

namespace dishaim {

struct ConsoleState;

// One key from the keyboard's queue: a character code, or code 0 with the key's PC scan code.
struct KeyPress {
    std::uint8_t code = 0;
    std::uint8_t scanCode = 0;
};

// Why the core is polling: a front-end that runs a script may treat the two differently.
enum class PollPurpose {
    program,     // a polling loop of the program (picture waits, map, blow-up, continuation)
    lineEditor,  // the line editor waiting for the next key of a typed line
};

// How long an interactive front-end's closing pause holds the logo.
inline constexpr int kClosingPauseMs = 1500;

class Platform {
  public:
    virtual ~Platform() = default;

    // The next key of the queue, in typing order, or nothing when none is waiting.
    virtual std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose purpose) = 0;

    // True once for each press of the break key, at its place among the typed keys.
    virtual bool takeBreakSignal() = 0;

    // The screen's contents (cells, graphics memory, cursor) have changed.
    virtual void screenChanged(const ConsoleState& screen) { (void)screen; }

    // Sounds a tone without holding the program up for longer than the tone has started.
    virtual void tone(int frequencyHz, int durationMs) {
        (void)frequencyHz;
        (void)durationMs;
    }

    // The closing pause, after the counted loop: the logo stays `kClosingPauseMs` on an
    // interactive front-end; a headless run does not wait.
    virtual void closingPause(const ConsoleState& screen) { (void)screen; }
};

}  // namespace dishaim
