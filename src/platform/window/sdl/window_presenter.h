// The window and what it shows.
//
// One SDL window titled "dishaim", drawn on its own surface (no renderer, no GPU): the 640x200
// picture it is given goes into the letterbox (`letterboxFor`), each window pixel taking the
// source pixel under it, never smoothed, centred on black. A new picture is drawn and sent only
// where it differs (the map's blinking ring, a typed character), and an expose or a change of size
// draws the whole window again from the picture last presented, which its caller keeps.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/window/sdl/letterbox.h"
#include "platform/window/sdl/picture_painting.h"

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

    // Shows `picture` (640x200, 0xRRGGBB), which differs from the one shown only in `changed`.
    // The caller keeps `picture` as it is until it presents the next one: redraws read it.
    void present(const std::uint32_t* picture, PictureRegion changed);

    // The window was uncovered or changed size: draws it whole again.
    void redraw();

    // Alt+Enter and F11: fullscreen on the desktop's resolution, or back to the window.
    void toggleFullscreen();

  private:
    // Draws the source rectangle `region` of the picture into the letterbox on `surface`, and
    // sends it to the window.
    void drawRegion(SDL_Surface* surface, PictureRegion region);
    // The whole window: the letterbox's black and the picture, sent once.
    void drawWhole(SDL_Surface* surface);

    FrameLog& log_;
    SDL_Window* window_ = nullptr;
    const std::uint32_t* shown_ = nullptr;  // the picture last presented, 0xRRGGBB
    bool anyShown_ = false;                 // whether it is drawn on the window
    Letterbox box_;
    bool fullscreen_ = false;
};

}  // namespace dishaim
