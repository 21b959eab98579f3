// The window's display going away while the program runs: the X server ended or killed (the
// connection breaks) or the window destroyed by another client. Xlib ends the process at once in
// either case (status 1, a line of its own), before the run could write its calculation lines and
// dumps; this watch takes both over and notes them, so the run ends in order and says why.
//
// Once the connection has broken, Xlib makes every later call on it do nothing, so the front-end
// can still unwind through SDL. An error about the window itself (it no longer exists) is noted
// and dropped; every other X error goes on to the handler before (SDL's, then Xlib's).
//
// The watch is made once the window is open and ends after the window is closed, before SDL's
// video is shut down. One watch can be active at a time: Xlib's error handlers are the process's.
#pragma once

#include <SDL.h>

#include <string>

namespace dishaim {

class DisplayWatch {
  public:
    // Watches the display of `window` (an X11 window; on another video driver it watches
    // nothing).
    explicit DisplayWatch(SDL_Window* window);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Whether the display has gone; then what happened, in words.
    bool lost() const { return !what_.empty(); }
    const std::string& what() const { return what_; }

    // A window system message SDL passes on: the window's destruction is seen here, before SDL
    // turns it into a close (it may also come as an error about the window, below).
    void see(const SDL_SysWMmsg& message);

    // Called by the handlers.
    void connectionBroken();
    void windowDestroyed();

  private:
    std::string displayName_;
    std::string what_;
    bool installed_ = false;
};

}  // namespace dishaim
