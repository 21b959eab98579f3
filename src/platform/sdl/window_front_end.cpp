#include "platform/sdl/window_front_end.h"

#include <SDL.h>

#include <cstring>
#include <iostream>

#include "app/program_state.h"
#include "app/run_program.h"
#include "console/console.h"
#include "console/picture_files.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/tone_player.h"
#include "platform/sdl/window_platform.h"
#include "platform/sdl/window_presenter.h"

namespace dishaim {

namespace {

// SDL's video for the whole run, shut down on every way out.
class VideoSession {
  public:
    VideoSession() : started_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoSession() {
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;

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

}  // namespace

std::optional<int> runWindowFrontEnd(const CommandLine& commandLine) {
    VideoSession video;
    if (!video.visible()) return std::nullopt;
    FrameLog log;
    WindowPresenter presenter(log);
    if (!presenter.opened()) return std::nullopt;
    TonePlayer tones(commandLine.mute);
    WindowPlatform platform(presenter, tones, log);
    DirectoryPictureFiles files(pictureDirectories(commandLine));
    Console console(platform, files);
    ProgramState state;

    const RunOutcome outcome = runProgram(console, state);
    if (!outcome.report.empty()) std::cerr << "dishaim: " << outcome.report << "\n";
    // The report (or "*Break*") stays readable; the orderly end and a closed window just end.
    if (outcome.kind == EndKind::runTimeError || outcome.kind == EndKind::userBreak) {
        platform.holdFinalScreen(console.state);
    }
    return outcome.exitStatus;
}

}  // namespace dishaim
