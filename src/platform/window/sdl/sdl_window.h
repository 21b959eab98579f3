// The window module's window: SDL's video for as long as it is open, the window and what it shows,
// its keyboard, its sound, and the close its user or a signal asks for. The module's calls
// (platform/window/window_calls.h) are this class's methods.
//
// Events are taken only when the program asks, while it waits, so nothing reaches the program
// between two of its steps; the keys they give wait here in typing order until they are taken.
// Closing the window asks for the run to stop at once; SIGTERM and SIGINT ask the same, with the
// status of a process ended by them (143, 130); so does the display going away (told on standard
// error, once), after which nothing more is asked of it. While the sound device is open, a wait
// for events ends in time to close it once its tones have ended.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "platform/window/sdl/display_watch.h"
#include "platform/window/sdl/frame_log.h"
#include "platform/window/sdl/key_translation.h"
#include "platform/window/sdl/stop_signals.h"
#include "platform/window/sdl/tone_player.h"
#include "platform/window/sdl/window_presenter.h"
#include "platform/window/window_calls.h"

namespace dishaim {

// SDL's video for the whole time a window is open, shut down on every way out.
class SdlVideo {
  public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // True only on a driver that shows a window someone can see.
    bool visible() const;

  private:
    bool started_ = false;
};

class SdlWindow {
  public:
    // Opens the window; none when no window can be opened here.
    static std::unique_ptr<SdlWindow> open(bool muted);
    ~SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void present(const std::uint32_t* picture, PictureRegion changed);
    int takeEvents(int timeoutMs, DishaimWindowKey* keys, int capacity);
    int closeRequest() const;
    void playTone(int frequencyHz, int durationMs);

  private:
    SdlWindow(std::unique_ptr<SdlVideo> video, bool muted);

    // Takes every event waiting, first waiting up to `timeoutMs` (forever when negative) when
    // none is.
    void pump(int timeoutMs);
    void handle(const SDL_Event& event);
    bool displayLost() const;
    void noteKey(DishaimWindowKey key);
    static std::int64_t nowMs();

    // Declared in the order they start, so they stop the other way round; the display's watch
    // starts once the window is open and stops after it has closed, before the video does.
    std::unique_ptr<SdlVideo> video_;
    FrameLog log_;
    std::optional<DisplayWatch> display_;
    WindowPresenter presenter_;
    TonePlayer tones_;
    StopSignalWatch signals_;
    KeyTranslator translator_;
    int connectionFd_ = -1;  // the X connection, waited on directly
    bool closeRequested_ = false;
    std::deque<DishaimWindowKey> keys_;  // typed, not yet taken
};

}  // namespace dishaim
