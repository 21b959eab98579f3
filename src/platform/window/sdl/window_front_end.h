// The window as the program's front-end: its keyboard, its frames, its sound.
//
// Window events are taken only while the program waits, so nothing reaches the program between
// two of its steps. Keys and break presses go into the session's queue in typing order. While
// the program waits with nothing queued, the window shows the screen and sleeps until an event
// comes or blinking must change the picture. Closing the window stops the run at once (status 0);
// SIGTERM and SIGINT stop it too, with the status of a process ended by them (143, 130).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/run/front_end_run.h"
#include "platform/window/sdl/display_watch.h"
#include "platform/window/sdl/frame_log.h"
#include "platform/window/sdl/key_translation.h"
#include "platform/window/sdl/stop_signals.h"
#include "platform/window/sdl/tone_player.h"
#include "platform/window/sdl/window_presenter.h"

namespace dishaim {

class WindowFrontEnd : public FrontEnd {
  public:
    WindowFrontEnd(WindowPresenter& presenter, TonePlayer& tones, FrameLog& log,
                   const StopSignalWatch& signals, DisplayWatch& display);

    std::optional<EarlyStop> awaitInput(Session& session, const Advance& wait) override;
    void startTone(int frequencyHz, int durationMs) override;
    std::optional<EarlyStop> holdClosingPause(Session& session) override;
    bool printsCalculations() const override { return true; }
    // After an error report or a break the final screen stays until a key or the window's close.
    void holdFinalScreen(Session& session) override;

  private:
    // Takes every waiting window event, first waiting up to `timeoutMs` (forever when negative)
    // for one; keys go into `session` when there is one. A display found gone counts as a close
    // request, told on standard error.
    void takeEvents(Session* session, int timeoutMs);
    // The events themselves; none once the display has gone.
    void waitForEvents(Session* session, int timeoutMs);
    void handle(const SDL_Event& event, Session* session);
    // How long to sleep: until blinking changes the picture, or the sound device may close.
    int sleepMs(const ConsoleState& screen) const;
    static std::int64_t nowMs();
    // How a close request ends the run: at once with 0, as its signal ends a process, or as a
    // lost display.
    EarlyStop closing() const;

    WindowPresenter& presenter_;
    TonePlayer& tones_;
    FrameLog& log_;
    const StopSignalWatch& signals_;
    DisplayWatch& display_;
    KeyTranslator translator_;
    int connectionFd_ = -1;  // the X connection, waited on directly
    bool closeRequested_ = false;
    bool anyKeyDown_ = false;  // any key but the window's own, for the final wait
};

}  // namespace dishaim
