/*
 * Runs the window as the program's front-end: SDL events become session input, a request to close,
 * or a redraw. The waiting methods share one pattern: show the screen, work out how long nothing
 * will change, and sleep in `takeEvents` for at most that long. Events pass from `waitForEvents`
 * to `handle`, which queues keys in the session and records the rest in flags the loops test.
 * `closeRequested_` is never cleared, so once it is set each later wait ends early, and `closing`
 * works out the reason.
 */
#include "platform/window/sdl/window_front_end.h"

#include <poll.h>

#include <algorithm>
#include <iostream>
#include <optional>

namespace dishaim {

WindowFrontEnd::WindowFrontEnd(WindowPresenter& presenter, TonePlayer& tones, FrameLog& log,
                               const StopSignalWatch& signals, DisplayWatch& display)
    : presenter_(presenter),
      tones_(tones),
      log_(log),
      signals_(signals),
      display_(display),
      connectionFd_(presenter.connectionFd()) {}

EarlyStop WindowFrontEnd::closing() const {
    // The signal is asked about first because SDL reports it as the same quit event as a closed
    // window; `closeRequested_` alone cannot tell them apart.
    if (const int signal = signals_.caught()) return stoppedBySignal(signal);
    if (display_.lost()) return hostEnded(RunEnd::displayLost);
    return hostEnded(RunEnd::userClosed);
}

std::int64_t WindowFrontEnd::nowMs() {
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

// With a null `session` keys are dropped, but they still set `anyKeyDown_`, which is what the
// final screen waits for.
void WindowFrontEnd::handle(const SDL_Event& event, Session* session) {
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
                    presenter_.invalidate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& sym = event.key.keysym;
            const TranslatedKey translated = translator_.keyDown(sym.scancode, sym.sym, sym.mod);
            switch (translated.action) {
                // Leaves `anyKeyDown_` alone, so switching to fullscreen does not dismiss the
                // final screen.
                case KeyAction::toggleFullscreen:
                    presenter_.toggleFullscreen();
                    break;
                case KeyAction::breakKey:
                    // The break cuts off a tone at once, as the keyboard's interrupt does.
                    tones_.stop();
                    if (session != nullptr) session->pushBreak();
                    anyKeyDown_ = true;
                    log_.keyTaken();
                    break;
                case KeyAction::key:
                    if (session != nullptr) session->pushKey(translated.key);
                    anyKeyDown_ = true;
                    log_.keyTaken();
                    break;
                case KeyAction::none:
                    break;
            }
            break;
        }
        case SDL_SYSWMEVENT:
            display_.see(*event.syswm.msg);
            break;
        case SDL_TEXTINPUT:
            // One text event can carry several characters; each becomes its own key, in order.
            for (const KeyPress& key : translator_.textInput(event.text.text)) {
                if (session != nullptr) session->pushKey(key);
                anyKeyDown_ = true;
                log_.keyTaken();
            }
            break;
        default:
            break;
    }
}

void WindowFrontEnd::takeEvents(Session* session, int timeoutMs) {
    waitForEvents(session, timeoutMs);
    // A display that has gone ends the run as a close does, told once.
    if (display_.lost() && !closeRequested_) {
        std::cerr << "dishaim: the window is gone: " << display_.what() << "\n";
        closeRequested_ = true;
    }
}

void WindowFrontEnd::waitForEvents(Session* session, int timeoutMs) {
    // Returns without waiting even for a negative timeout; callers leave their loops because
    // `takeEvents` has set `closeRequested_`.
    if (display_.lost()) return;
    SDL_Event event;
    bool any = false;
    // The queue is emptied before the wait below because events SDL has already read from the
    // connection no longer make its descriptor readable, and the wait would sleep past them.
    while (SDL_PollEvent(&event)) {
        handle(event, session);
        any = true;
    }
    // Events already there count as the wait, so the caller can act on them before sleeping.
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
        handle(event, session);
    }
    while (SDL_PollEvent(&event)) handle(event, session);
}

// The earlier of the two times wins: a blink due in 300 ms and a sound device due to close in 120
// give 120. At least 1 is returned, since 0 would make `takeEvents` return at once and the loop
// spin; -1, when neither is due, sleeps until an event.
int WindowFrontEnd::sleepMs(const ConsoleState& screen) const {
    std::optional<std::int64_t> ms = presenter_.msUntilBlinkChange(screen, nowMs());
    if (const std::optional<std::int64_t> soundMs = tones_.msUntilIdle(nowMs())) {
        ms = ms ? std::min(*ms, *soundMs) : *soundMs;
    }
    return ms ? static_cast<int>(std::max<std::int64_t>(1, *ms)) : -1;
}

std::optional<EarlyStop> WindowFrontEnd::awaitInput(Session& session, const Advance& wait) {
    if (stillSettling(wait)) return std::nullopt;
    for (;;) {
        takeEvents(&session, 0);
        // Tested before the queue, so a close wins over keys typed ahead of it.
        if (closeRequested_) return closing();
        if (session.queuedInputs() > 0) return std::nullopt;
        presenter_.presentFrame(session.screen(), nowMs());
        // Done before the sleep is worked out, so a device that has just been closed no longer
        // shortens it.
        tones_.closeWhenIdle(nowMs());
        takeEvents(&session, sleepMs(session.screen()));
    }
}

void WindowFrontEnd::startTone(int frequencyHz, int durationMs) {
    // `play` may block until the tone before has ended, and no events are taken meanwhile; a break
    // pressed then is handled at the next `takeEvents`.
    tones_.play(frequencyHz, durationMs, nowMs());
}

std::optional<EarlyStop> WindowFrontEnd::holdClosingPause(Session& session) {
    // Keys typed meanwhile stay queued; they cut nothing short.
    const std::int64_t endMs = nowMs() + kClosingPauseMs;
    // Events and blinking wake the loop early, so the time left is worked out afresh each turn:
    // with 100 ms left and a blink due in 250, it sleeps 100.
    for (std::int64_t now = nowMs(); now < endMs; now = nowMs()) {
        presenter_.presentFrame(session.screen(), now);
        const int blinkMs = sleepMs(session.screen());
        const int restMs = static_cast<int>(endMs - now);
        takeEvents(&session, blinkMs < 0 ? restMs : std::min(blinkMs, restMs));
        if (closeRequested_) return closing();
    }
    return std::nullopt;
}

void WindowFrontEnd::holdFinalScreen(Session& session) {
    // Keys typed before the report came up do not take it away.
    takeEvents(nullptr, 0);
    // Removes the keyboard and text events still queued, but leaves quit and window events, so a
    // close is still noticed.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    // Cleared only after the events are taken, since taking them may have set it.
    anyKeyDown_ = false;
    // If a close already ended the run, the loop is skipped and the window does not linger.
    while (!closeRequested_ && !anyKeyDown_) {
        presenter_.presentFrame(session.screen(), nowMs());
        takeEvents(nullptr, sleepMs(session.screen()));
    }
}

}  // namespace dishaim
