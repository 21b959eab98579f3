// The window and what it shows.
//
// One SDL window titled "dishaim", drawn on its own surface (no renderer, no GPU): the screen's
// 640x200 picture goes into the letterbox (`letterboxFor`), each window pixel taking the source
// pixel under it, never smoothed, centred on black. The presenter keeps the picture on the window,
// so a frame that would look the same is not drawn again, and one that differs in a corner (the
// map's blinking ring, a typed character) redraws and sends only that corner. An expose or a
// change of size makes the next frame draw the whole window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "console/console_state.h"
#include "platform/display/screen_picture.h"
#include "platform/window/sdl/letterbox.h"

namespace dishaim {

class FrameLog;

class WindowPresenter {
  public:
    // Opens the window; `opened()` is false when that failed.
    explicit WindowPresenter(FrameLog& log);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    bool opened() const { return window_ != nullptr && SDL_GetWindowSurface(window_) != nullptr; }
    std::uint32_t windowId() const;
    SDL_Window* window() const { return window_; }

    // The descriptor of the window system's connection (X), to wait on for its events; -1 where
    // there is none to be had.
    int connectionFd() const;

    // Shows `screen` as it stands at `nowMs`, unless the same picture is on the window already.
    void presentFrame(const ConsoleState& screen, std::int64_t nowMs);

    // The milliseconds from `nowMs` until blinking alone changes the picture of `screen`.
    std::optional<std::int64_t> msUntilBlinkChange(const ConsoleState& screen,
                                                   std::int64_t nowMs) const {
        return dishaim::msUntilBlinkChange(screen, nowMs - startMs_);
    }

    // The window was uncovered or changed size: present the next frame in any case, whole.
    void invalidate();

    // Alt+Enter and F11: fullscreen on the desktop's resolution, or back to the window.
    void toggleFullscreen();

  private:
    // Draws the source rectangle [left, right) x [top, bottom) of `picture` into the letterbox
    // on `surface`, and sends it to the window.
    void drawRegion(SDL_Surface* surface, const std::vector<std::uint32_t>& picture, int left,
                    int top, int right, int bottom);
    void drawWhole(SDL_Surface* surface, const std::vector<std::uint32_t>& picture);
    // Inverts a blinking sprite on the picture on the window, and draws where it lies.
    void toggleSprite(SDL_Surface* surface, const XorSprite& sprite);

    FrameLog& log_;
    SDL_Window* window_ = nullptr;
    std::vector<std::uint32_t> picture_;  // the picture to show, 0xRRGGBB
    std::vector<std::uint32_t> drawn_;    // the picture on the window
    // The picture on the window but for the blinking sprite, and the sprite if it is on: a blink
    // only inverts the sprite's few pixels.
    ShownPicture shownBase_;
    std::optional<XorSprite> spriteOnWindow_;
    bool wholeDue_ = true;
    Letterbox box_;
    bool fullscreen_ = false;
    std::int64_t startMs_ = 0;
};

}  // namespace dishaim
