#include "platform/window/sdl/display_watch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace dishaim {

namespace {

// Xlib's calls that set the handlers, looked up in the Xlib SDL has loaded: the module does not
// link Xlib itself. Setting the exit handler needs Xlib 1.7 or later; without it nothing is
// watched.
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetIOErrorExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);
using Sync = int (*)(Display*, Bool);

// What the handlers reach: a handler is given no object of ours but the exit handler's.
struct WatchState {
    DisplayWatch* watch = nullptr;
    ::Window window = 0;
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIOError = nullptr;
    SetErrorHandler setError = nullptr;
    SetIOErrorHandler setIOError = nullptr;
    Sync sync = nullptr;
    Display* display = nullptr;
};
WatchState watchState;

extern "C" int onXError(Display* display, XErrorEvent* error) {
    const bool aboutTheWindow = error->resourceid == watchState.window &&
                                (error->error_code == BadWindow ||
                                 error->error_code == BadDrawable || error->error_code == BadMatch);
    if (aboutTheWindow) {
        if (watchState.watch != nullptr) watchState.watch->windowDestroyed();
        return 0;
    }
    return watchState.previousError != nullptr ? watchState.previousError(display, error) : 0;
}

// Xlib's own handler prints a line and the exit handler ends the process; here both only note.
extern "C" int onXIOError(Display*) {
    return 0;
}

extern "C" void onXIOErrorExit(Display*, void*) {
    if (watchState.watch != nullptr) watchState.watch->connectionBroken();
}

template <typename Function>
Function lookUp(void* library, const char* name) {
    return reinterpret_cast<Function>(::dlsym(library, name));
}

}  // namespace

DisplayWatch::DisplayWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || watchState.watch != nullptr) {
        return;
    }
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    const auto setExit = lookUp<SetIOErrorExitHandler>(xlib, "XSetIOErrorExitHandler");
    watchState.setError = lookUp<SetErrorHandler>(xlib, "XSetErrorHandler");
    watchState.setIOError = lookUp<SetIOErrorHandler>(xlib, "XSetIOErrorHandler");
    watchState.sync = lookUp<Sync>(xlib, "XSync");
    // The handle only counts the library SDL holds loaded anyway.
    ::dlclose(xlib);
    if (setExit == nullptr || watchState.setError == nullptr || watchState.setIOError == nullptr ||
        watchState.sync == nullptr) {
        watchState = {};
        return;
    }
    const char* name = DisplayString(info.info.x11.display);
    displayName_ = name != nullptr ? name : "";
    watchState.watch = this;
    watchState.window = info.info.x11.window;
    watchState.display = info.info.x11.display;
    watchState.previousError = watchState.setError(onXError);
    watchState.previousIOError = watchState.setIOError(onXIOError);
    setExit(info.info.x11.display, onXIOErrorExit, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    installed_ = true;
}

void DisplayWatch::see(const SDL_SysWMmsg& message) {
    if (!installed_ || message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& event = message.msg.x11.event;
    if (event.type == DestroyNotify && event.xdestroywindow.window == watchState.window) {
        windowDestroyed();
    }
}

DisplayWatch::~DisplayWatch() {
    if (!installed_) return;
    // The window is closed by now: what the server says about its closing comes in here, while
    // the handlers are still in place (a window destroyed by another program cannot be destroyed
    // again). A broken connection answers nothing.
    watchState.sync(watchState.display, False);
    watchState.watch = nullptr;
    // The connection is SDL's to close, after this. A lost display keeps the handlers in place,
    // so closing a broken connection ends nothing.
    if (lost()) return;
    watchState.setError(watchState.previousError);
    watchState.setIOError(watchState.previousIOError);
    watchState = {};
}

void DisplayWatch::connectionBroken() {
    if (what_.empty()) {
        what_ = "the connection to the display " + displayName_ + " broke (the X server is gone)";
    }
}

void DisplayWatch::windowDestroyed() {
    if (what_.empty()) what_ = "the window was destroyed by another program";
}

}  // namespace dishaim
