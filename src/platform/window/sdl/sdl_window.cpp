#include "platform/window/sdl/sdl_window.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dishaim {

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Without an X or Wayland display (and no video driver asked for by name) there is nothing to
// open a window on; SDL is not even asked, since its probing prints messages of its own and may
// take over a text console.
bool displayNamed() {
    if (named("SDL_VIDEODRIVER") || named("WAYLAND_DISPLAY")) return true;
    if (!named("DISPLAY")) return false;
    // Only X is there: when it cannot be opened, no other driver is tried.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return true;
}

}  // namespace

SdlVideo::SdlVideo() : started_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

SdlVideo::~SdlVideo() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool SdlVideo::visible() const {
    if (!started_) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
           std::strcmp(driver, "dummy") != 0;
}

std::unique_ptr<SdlWindow> SdlWindow::open(bool muted) {
    if (!displayNamed()) return nullptr;
    auto video = std::make_unique<SdlVideo>();
    if (!video->visible()) return nullptr;
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(video), muted));
    if (!window->presenter_.opened()) return nullptr;
    window->display_.emplace(window->presenter_.window());
    return window;
}

SdlWindow::SdlWindow(std::unique_ptr<SdlVideo> video, bool muted)
    : video_(std::move(video)),
      presenter_(log_),
      tones_(muted),
      connectionFd_(presenter_.connectionFd()) {}

std::int64_t SdlWindow::nowMs() {
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

bool SdlWindow::displayLost() const {
    return display_ && display_->lost();
}

void SdlWindow::present(const std::uint32_t* picture, PictureRegion changed) {
    if (!displayLost()) presenter_.present(picture, changed);
}

int SdlWindow::closeRequest() const {
    if (!closeRequested_) return 0;
    if (const int signal = signals_.caught()) return signal;
    if (displayLost()) return DISHAIM_WINDOW_LOST;
    return DISHAIM_WINDOW_CLOSED;
}

void SdlWindow::playTone(int frequencyHz, int durationMs) {
    tones_.play(frequencyHz, durationMs, nowMs());
}

void SdlWindow::noteKey(DishaimWindowKey key) {
    keys_.push_back(key);
    log_.keyTaken();
}

void SdlWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    presenter_.redraw();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& sym = event.key.keysym;
            const TranslatedKey translated = translator_.keyDown(sym.scancode, sym.sym, sym.mod);
            switch (translated.action) {
                case KeyAction::toggleFullscreen:
                    presenter_.toggleFullscreen();
                    break;
                case KeyAction::breakKey:
                    // The break cuts off a tone at once, as the keyboard's interrupt does.
                    tones_.stop();
                    noteKey({0, 0, 1});
                    break;
                case KeyAction::key:
                    noteKey({translated.key.code, translated.key.scanCode, 0});
                    break;
                case KeyAction::none:
                    break;
            }
            break;
        }
        case SDL_SYSWMEVENT:
            if (display_) display_->see(*event.syswm.msg);
            break;
        case SDL_TEXTINPUT:
            for (const KeyPress& key : translator_.textInput(event.text.text)) {
                noteKey({key.code, key.scanCode, 0});
            }
            break;
        default:
            break;
    }
}

void SdlWindow::pump(int timeoutMs) {
    if (displayLost()) return;
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        handle(event);
        any = true;
    }
    if (any || timeoutMs == 0) return;
    if (connectionFd_ >= 0) {
        // On X the wait is on the connection itself: SDL's own wait sends the window a message to
        // wake it, which can reach the server after a closed window is gone and end the process
        // with an X error. A signal cuts the wait short, and its quit request is then polled.
        pollfd connection = {connectionFd_, POLLIN, 0};
        ::poll(&connection, 1, timeoutMs);
    } else {
        const int got =
            timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
        if (got == 0) return;
        handle(event);
    }
    while (SDL_PollEvent(&event)) handle(event);
}

int SdlWindow::takeEvents(int timeoutMs, DishaimWindowKey* keys, int capacity) {
    tones_.closeWhenIdle(nowMs());
    if (keys_.empty() && !closeRequested_) {
        // An open sound device wakes the wait when it may be closed.
        int waitMs = timeoutMs;
        if (const std::optional<std::int64_t> idleMs = tones_.msUntilIdle(nowMs())) {
            const int soundMs = static_cast<int>(std::max<std::int64_t>(1, *idleMs));
            waitMs = waitMs < 0 ? soundMs : std::min(waitMs, soundMs);
        }
        pump(waitMs);
        tones_.closeWhenIdle(nowMs());
    }
    // A display that has gone ends the run as a close does, told once.
    if (displayLost() && !closeRequested_) {
        const std::string told = "dishaim: the window is gone: " + display_->what() + "\n";
        std::fputs(told.c_str(), stderr);
        closeRequested_ = true;
    }
    int taken = 0;
    while (taken < capacity && !keys_.empty()) {
        keys[taken++] = keys_.front();
        keys_.pop_front();
    }
    return taken;
}

}  // namespace dishaim
