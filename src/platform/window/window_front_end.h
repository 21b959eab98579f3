// The window as the program's front-end: the run is driven here, in the program, and the window
// module (window_calls.h) is its view: it shows the frames, gives the keys and sounds the tones.
//
// Window events are taken only while the program waits, so nothing reaches the program between
// two of its steps. Keys and break presses go into the session's queue in typing order. While
// the program waits with nothing queued, the window shows the screen and sleeps until an event
// comes or blinking must change the picture. Closing the window stops the run at once (status 0);
// SIGTERM and SIGINT stop it too, with the status of a process ended by them (143, 130).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/command_line/command_line.h"
#include "platform/run/front_end_run.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_frames.h"

namespace dishaim {

class WindowFrontEnd : public FrontEnd {
  public:
    WindowFrontEnd(const DishaimWindowCalls& calls, DishaimWindow* window);

    HostKind kind() const override { return HostKind::interactive; }
    std::optional<EarlyStop> awaitInput(Session& session, const Wait& wait) override;
    void startTone(int frequencyHz, int durationMs) override;
    std::optional<EarlyStop> holdClosingPause(Session& session) override;
    // After an error report or a break the final screen stays until a key or the window's close.
    void holdFinalScreen(Session& session) override;

  private:
    using Clock = std::chrono::steady_clock;

    // Takes the window's events, first waiting up to `timeoutMs` (forever when negative) for one;
    // the keys go into `session` when there is one. Gives whether any key came.
    bool takeEvents(Session* session, int timeoutMs);
    // Shows the screen as it stands now, if that differs from what the window shows.
    void present(const ConsoleState& screen);
    // How long to sleep: until blinking changes the picture; -1 when nothing blinks.
    int sleepMs(const ConsoleState& screen) const;
    std::int64_t elapsedMs() const;
    // How a close request ends the run: at once with 0, or as its signal ends a process.
    std::optional<EarlyStop> closing() const;

    const DishaimWindowCalls& calls_;
    DishaimWindow* window_;
    WindowFrames frames_;
    Clock::time_point start_ = Clock::now();
};

// What became of a run in a window.
struct WindowRun {
    std::optional<int> exitStatus;  // none when no window could be opened
    std::string whyNot;             // then, when the module itself is missing: where it was sought
};

// Runs the program in a window, when the display answers and the module opens one.
WindowRun runWindowFrontEnd(const CommandLine& commandLine);

}  // namespace dishaim
