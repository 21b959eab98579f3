// The terminal front-end's side of the platform seam: keys from the terminal, frames to it.
//
// Frames: the program changes the screen in many small steps (a character, a sprite), so a frame
// is not drawn at every change. It is drawn at a change when the last frame is a frame period
// old, which keeps the map's cursor loop moving on the screen, and at a poll when changes are
// still undrawn and nothing has changed since the poll before, so a screen that has settled (a
// picture waiting for a key, a line being typed) is always shown whole. On a resize, or after the
// process was stopped and continued, the whole terminal is drawn anew.
//
// Keys: a poll takes what the terminal has sent and decodes it; when no key is there it waits for
// input for a short while before it returns, so the program's polling loops never spin. There is
// no break key in a terminal: Ctrl+C is the key of code 3, which ends a line being typed with
// "*Break*" and is just a key while the program polls.
//
// The refusal signal (two tones) is one ring of the terminal's bell.
#pragma once

#include <chrono>
#include <optional>

#include "console/platform.h"
#include "platform/terminal/terminal_grid.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_session.h"

namespace dishaim {

inline constexpr int kFramePeriodMs = 33;
inline constexpr int kIdleWaitMs = 16;

class TerminalPlatform : public Platform {
  public:
    TerminalPlatform(TerminalSession& session, bool mute) : session_(session), mute_(mute) {}

    std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose purpose) override;
    bool takeBreakSignal() override { return false; }
    void screenChanged(const ConsoleState& screen) override;
    void tone(int frequencyHz, int durationMs) override;
    void closingPause(const ConsoleState& screen) override;

    // Draws the screen as it is now, whatever was drawn before (the run's last frame).
    void drawNow(const ConsoleState& screen);

  private:
    using Clock = std::chrono::steady_clock;

    void draw(const ConsoleState& screen);
    void redrawIfAsked(const ConsoleState& screen);
    std::optional<KeyPress> takeKey();

    TerminalSession& session_;
    bool mute_ = false;
    KeyDecoder decoder_;
    TerminalGrid shown_;  // what the terminal shows; size 0 until the first frame
    bool undrawnChanges_ = true;
    bool changedSincePoll_ = false;
    Clock::time_point lastFrame_ = {};
    Clock::time_point lastInput_ = {};
    Clock::time_point lastBell_ = {};
};

}  // namespace dishaim
