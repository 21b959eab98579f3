// The terminal front-end: dishaim in the terminal it was started from (over SSH, on a server).
//
// The run takes the terminal over (raw mode, the alternate screen), plays the whole program in it
// and gives it back on every way out. After an error report or a break the last screen's text is
// printed on the normal screen, so the report can still be read there.
//
// Frames: the terminal is drawn whenever the program waits and its picture differs from the one
// drawn (the update carries only the cells that changed), and when blinking changes it; on a
// resize, or after the process was stopped and continued, it is drawn anew. While nothing changes
// the front-end sleeps until input comes or the next blink is due.
//
// Keys: what the terminal sends is decoded into the program's keys. There is no break key in a
// terminal: Ctrl+C is the key of code 3, which ends a line being typed with "*Break*" and is just
// a key while the program polls. The refusal signal (two tones) is one ring of the terminal's
// bell.
#pragma once

#include <chrono>
#include <memory>

#include "platform/display/screen_picture.h"
#include "platform/run/front_end_run.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_grid.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_screen.h"

namespace dishaim {

class TerminalFrontEnd : public FrontEnd {
  public:
    TerminalFrontEnd(TerminalDevice& terminal, bool mute);

    HostKind kind() const override { return HostKind::interactive; }
    std::optional<EarlyStop> awaitInput(Session& session, const Wait& wait) override;
    void startTone(int frequencyHz, int durationMs) override;
    std::optional<EarlyStop> holdClosingPause(Session& session) override;
    std::string finish(Session& session, bool stoppedEarly) override;

  private:
    using Clock = std::chrono::steady_clock;

    std::int64_t elapsedMs() const;
    // Draws the screen as it stands, in the blink phases of now; `anew` forgets what is shown.
    void draw(const ConsoleState& screen, bool anew = false);
    // The grids of `screen` with its blinking sprite off and on, made again only when the screen
    // or the terminal's size has changed.
    void composeGrids(const ConsoleState& screen);
    // Pushes the keys the terminal has sent; false once its input has ended.
    bool takeKeys(Session& session);

    TerminalDevice& terminal_;
    bool mute_ = false;
    KeyDecoder decoder_;
    TerminalGrid shown_;  // what the terminal shows; size 0 until the first frame
    std::unique_ptr<PictureKey> composedFor_;  // the screen `offGrid_` and `onGrid_` show
    TerminalSize composedSize_;
    std::optional<XorSprite> composedSprite_;
    TerminalGrid offGrid_;
    TerminalGrid onGrid_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastInput_ = {};
    Clock::time_point lastBell_ = {};
};

// Runs the program in the terminal on standard input and output; gives the exit status.
int runTerminalFrontEnd(const CommandLine& commandLine);

}  // namespace dishaim
