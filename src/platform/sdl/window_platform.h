// The window as the program's platform: its keyboard queue, its frames, its sound.
//
// Window events are taken from SDL only inside the program's polls, its closing pause and the
// final wait, so nothing reaches the program between two of its steps. Keys and break presses
// go into one queue in typing order; a break waits there for its turn and then reaches the
// program through `takeBreakSignal`. Closing the window throws `StopRequested` (status 0) from
// the next poll, which ends the run at once. When to present a frame is `FramePacer`'s
// decision; the presenter skips frames that would look the same.
#pragma once

#include <SDL.h>

#include <deque>

#include "console/platform.h"
#include "platform/common/frame_pacing.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/tone_player.h"
#include "platform/sdl/window_presenter.h"

namespace dishaim {

class WindowPlatform : public Platform {
  public:
    WindowPlatform(WindowPresenter& presenter, TonePlayer& tones, FrameLog& log);

    std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose purpose) override;
    bool takeBreakSignal() override;
    void screenChanged(const ConsoleState& screen) override;
    void tone(int frequencyHz, int durationMs) override;
    void closingPause(const ConsoleState& screen) override;

    // After an error report or a break: the final screen stays until a key or the window's close.
    void holdFinalScreen(const ConsoleState& screen);

  private:
    struct QueuedKey {
        bool isBreak = false;
        KeyPress key = {};
    };

    // Takes every waiting window event; with `untilMs` in the future, first waits for one.
    void takeEvents(std::int64_t untilMs);
    void handle(const SDL_Event& event);
    static std::int64_t nowMs();

    WindowPresenter& presenter_;
    TonePlayer& tones_;
    FrameLog& log_;
    KeyTranslator translator_;
    FramePacer pacer_;
    std::deque<QueuedKey> queue_;
    bool closeRequested_ = false;
    bool anyKeyDown_ = false;  // any key but the window's own, for the final wait
};

}  // namespace dishaim
