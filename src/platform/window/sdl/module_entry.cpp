#include "platform/window/sdl/module_entry.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "platform/run/front_end_run.h"
#include "platform/window/sdl/display_watch.h"
#include "platform/window/sdl/frame_log.h"
#include "platform/window/sdl/stop_signals.h"
#include "platform/window/sdl/tone_player.h"
#include "platform/window/sdl/window_front_end.h"
#include "platform/window/sdl/window_presenter.h"

namespace dishaim {

namespace {

// Without an X or Wayland display (and no video driver asked for by name) there is nothing to
// open a window on; SDL is not even asked, since its probing prints messages of its own and may
// take over a text console.
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

bool displayNamed() {
    if (named("SDL_VIDEODRIVER") || named("WAYLAND_DISPLAY")) return true;
    if (!named("DISPLAY")) return false;
    // Only X is there: when it cannot be opened, no other driver is tried.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return true;
}

// SDL's video for the whole run, shut down on every way out.
class SdlVideo {
  public:
    SdlVideo() : started_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo() {
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // True only on a driver that shows a window someone can see.
    bool visible() const {
        if (!started_) return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
               std::strcmp(driver, "dummy") != 0;
    }

  private:
    bool started_ = false;
};

int runWindow(const CommandLine& commandLine) {
    if (!displayNamed()) return -1;
    SdlVideo video;
    if (!video.visible()) return -1;
    FrameLog log;
    // The display is watched from the window's opening to after its closing.
    std::optional<DisplayWatch> display;
    WindowPresenter presenter(log);
    if (!presenter.opened()) return -1;
    display.emplace(presenter.window());
    TonePlayer tones(commandLine.mute);
    const StopSignalWatch signals;
    WindowFrontEnd frontEnd(presenter, tones, log, signals, *display);
    return runOnFrontEnd(commandLine, frontEnd);
}

}  // namespace

}  // namespace dishaim

extern "C" __attribute__((visibility("default"))) int dishaimRunWindow(
    const dishaim::CommandLine* commandLine) {
    return dishaim::runWindow(*commandLine);
}
