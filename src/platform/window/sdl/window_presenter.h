// The window and what it shows.
//
// One SDL window titled "dishaim", drawn on its own surface (no renderer, no GPU): the 640x200
// picture it is given goes into the letterbox (`letterboxFor`), each window pixel taking the
// source pixel under it, never smoothed, centred on black. The presenter keeps the picture on the
// window: a new one is drawn and sent only where it differs (the map's blinking ring, a typed
// character), and an expose or a change of size draws the whole window again from what it keeps.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "console/console_state.h"
#include "platform/window/sdl/letterbox.h"

namespace dishaim {

class FrameLog;

// A rectangle of the picture: [left, right) x [top, bottom); the whole of it unless said.
struct PictureRegion {
    int left = 0;
    int top = 0;
    int right = kScreenWidthPx;
    int bottom = kScreenHeightPx;
};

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
    void present(const std::uint32_t* picture, PictureRegion changed);

    // The window was uncovered or changed size: draws it whole again.
    void redraw();

    // Alt+Enter and F11: fullscreen on the desktop's resolution, or back to the window.
    void toggleFullscreen();

  private:
    // Draws the source rectangle `region` of the kept picture into the letterbox on `surface`,
    // and sends it to the window.
    void drawRegion(SDL_Surface* surface, PictureRegion region);
    // The same without sending it; the window rectangle drawn (empty when none).
    SDL_Rect paintRegion(SDL_Surface* surface, PictureRegion region);
    // The whole window: the letterbox's black and the picture, sent once.
    void drawWhole(SDL_Surface* surface);

    FrameLog& log_;
    SDL_Window* window_ = nullptr;
    std::vector<std::uint32_t> shown_;  // the picture on the window, 0xRRGGBB
    bool anyShown_ = false;
    Letterbox box_;
    bool fullscreen_ = false;
};

}  // namespace dishaim
