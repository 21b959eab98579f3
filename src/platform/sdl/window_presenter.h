// The window and what it shows.
//
// One SDL window titled "dishaim" with a renderer and a 640x200 texture that holds the screen's
// picture. The texture is stretched by whole factors (`letterboxFor`) with nearest-pixel
// sampling, centred on black. The presenter keeps the key of the picture on the screen, so a
// frame that would look the same is not presented again; an expose or a change of size makes
// the next frame present whatever it shows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "console/console_state.h"
#include "platform/common/screen_picture.h"
#include "platform/sdl/letterbox.h"

namespace dishaim {

class FrameLog;

class WindowPresenter {
  public:
    // Opens the window; `window()` is null when that failed.
    explicit WindowPresenter(FrameLog& log);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    bool opened() const { return renderer_ != nullptr; }
    std::uint32_t windowId() const;

    // Shows `screen` as it stands at `nowMs`, unless the same picture is on the screen already.
    void presentFrame(const ConsoleState& screen, std::int64_t nowMs);

    // The milliseconds from `nowMs` until blinking alone changes the picture of `screen`.
    std::optional<std::int64_t> msUntilBlinkChange(const ConsoleState& screen,
                                                   std::int64_t nowMs) const {
        return dishaim::msUntilBlinkChange(screen, nowMs - startMs_);
    }

    // The window was uncovered or changed size: present the next frame in any case.
    void invalidate() { shown_.forget(); }

    // Alt+Enter and F11: fullscreen on the desktop's resolution, or back to the window.
    void toggleFullscreen();

  private:
    void present();

    FrameLog& log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<std::uint32_t> picture_;
    ShownPicture shown_;
    bool fullscreen_ = false;
    std::int64_t startMs_ = 0;
};

}  // namespace dishaim
