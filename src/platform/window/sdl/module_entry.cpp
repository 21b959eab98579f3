// The window module's one exported name: the table of its calls (platform/window/window_calls.h),
// each a window's method.
#include "platform/window/sdl/sdl_window.h"
#include "platform/window/window_calls.h"

// What the caller's opaque window pointer refers to; it owns the SdlWindow, so deleting it closes
// the window.
struct DishaimWindow {
    std::unique_ptr<dishaim::SdlWindow> window;
};

namespace {

DishaimWindow* openWindow(int muted) {
    std::unique_ptr<dishaim::SdlWindow> window = dishaim::SdlWindow::open(muted != 0);
    if (!window) return nullptr;
    // The caller owns this object and gives it back through closeWindow; a failed open has already
    // returned null.
    return new DishaimWindow{std::move(window)};
}

void closeWindow(DishaimWindow* window) {
    delete window;
}

void present(DishaimWindow* window, const uint32_t* picture, int left, int top, int right,
             int bottom) {
    window->window->present(picture, {left, top, right, bottom});
}

int takeEvents(DishaimWindow* window, int timeoutMs, DishaimWindowKey* keys, int capacity) {
    return window->window->takeEvents(timeoutMs, keys, capacity);
}

int closeRequest(const DishaimWindow* window) {
    return window->window->closeRequest();
}

void playTone(DishaimWindow* window, int frequencyHz, int durationMs) {
    window->window->playTone(frequencyHz, durationMs);
}

// Filled by position, so the entries must stay in the order of the fields of DishaimWindowCalls.
constexpr DishaimWindowCalls kCalls = {
    DISHAIM_WINDOW_CALLS_VERSION,
    openWindow,
    closeWindow,
    present,
    takeEvents,
    closeRequest,
    playTone,
};

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up by
// name. The table is static: the caller must not free it.
extern "C" __attribute__((visibility("default"))) const DishaimWindowCalls* dishaimWindowCalls(
    void) {
    return &kCalls;
}
