/*
 * Pumps SDL's events into a key queue and two flags, then lets the program draw from them.
 * `takeEvents` passes what SDL has waiting to `handle`, which queues keys and breaks, notes a
 * close request or makes the presenter forget its picture. The polls and the closing pause turn a
 * noted close into a throw, whereas the final hold simply returns. One millisecond clock feeds the
 * pacer, the presenter and the waits, so their times can be compared.
 */
#include "platform/sdl/window_platform.h"

#include <algorithm>

#include "app/run_program.h"
#include "console/errors.h"

namespace dishaim {

WindowPlatform::WindowPlatform(WindowPresenter& presenter, TonePlayer& tones, FrameLog& log)
    : presenter_(presenter), tones_(tones), log_(log) {}

std::int64_t WindowPlatform::nowMs() {
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

void WindowPlatform::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // The close is noted here and acted on later: the callers of `takeEvents` look at the
            // flag once the waiting events have been handled.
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
                case KeyAction::toggleFullscreen:
                    presenter_.toggleFullscreen();
                    break;
                case KeyAction::breakKey:
                    // The break cuts off a tone at once, as the keyboard's interrupt does.
                    tones_.stop();
                    queue_.push_back({true, {}});
                    anyKeyDown_ = true;
                    log_.keyTaken();
                    break;
                case KeyAction::key:
                    queue_.push_back({false, translated.key});
                    anyKeyDown_ = true;
                    log_.keyTaken();
                    break;
                case KeyAction::none:
                    break;
            }
            break;
        }
        case SDL_TEXTINPUT:
            // One text event can carry several characters; each key made from it gets its own
            // place in the queue.
            for (const KeyPress& key : translator_.textInput(event.text.text)) {
                queue_.push_back({false, key});
                anyKeyDown_ = true;
                log_.keyTaken();
            }
            break;
        default:
            break;
    }
}

void WindowPlatform::takeEvents(std::int64_t untilMs) {
    SDL_Event event;
    // An `untilMs` of 0 is never in the future, so it skips the wait. With the clock at 1000, an
    // `untilMs` of 1016 waits up to 16 ms.
    const std::int64_t waitMs = untilMs - nowMs();
    if (waitMs > 0) {
        // The wait removes the event it returns from SDL's queue, so that one is handled here
        // before the loop below takes the rest.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMs)) == 0) return;
        handle(event);
    }
    while (SDL_PollEvent(&event)) handle(event);
}

std::optional<KeyPress> WindowPlatform::nextKey(const ConsoleState& screen, PollPurpose purpose) {
    takeEvents(0);
    if (closeRequested_) throw StopRequested{kExitOrderly};
    // Keys typed ahead skip the frame and the wait. With an empty queue there is at most one frame
    // and one wait, after which the caller gets a key or nothing.
    if (queue_.empty()) {
        const PollDecision decision = pacer_.onEmptyPoll(nowMs(), purpose);
        if (decision.takeFrame) presenter_.presentFrame(screen, nowMs());
        takeEvents(decision.waitUntilMs);
        if (closeRequested_) throw StopRequested{kExitOrderly};
    }
    // A break waits at the front for `takeBreakSignal`, which the next poll asks first.
    if (queue_.empty() || queue_.front().isBreak) return std::nullopt;
    const KeyPress key = queue_.front().key;
    queue_.pop_front();
    pacer_.onKey(nowMs(), purpose);
    return key;
}

bool WindowPlatform::takeBreakSignal() {
    if (queue_.empty() || !queue_.front().isBreak) return false;
    queue_.pop_front();
    return true;
}

void WindowPlatform::screenChanged(const ConsoleState& screen) {
    const std::int64_t now = nowMs();
    if (pacer_.onScreenWrite(now)) presenter_.presentFrame(screen, now);
}

void WindowPlatform::tone(int frequencyHz, int durationMs) {
    tones_.play(frequencyHz, durationMs);
}

void WindowPlatform::closingPause(const ConsoleState& screen) {
    const std::int64_t endMs = nowMs() + kClosingPauseMs;
    // An event ends the wait early, so the clock is read again and the pause still lasts until
    // `endMs`. Keys pressed meanwhile are queued and do not shorten it.
    for (std::int64_t now = nowMs(); now < endMs; now = nowMs()) {
        presenter_.presentFrame(screen, now);
        takeEvents(std::min(endMs, now + kFrameMs));
        if (closeRequested_) throw StopRequested{kExitOrderly};
    }
}

void WindowPlatform::holdFinalScreen(const ConsoleState& screen) {
    // Keys typed before the report came up do not take it away.
    takeEvents(0);
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    // The flag is cleared along with the queue because `handle` set both for the early keys; left
    // true, it would end the hold before its first frame.
    queue_.clear();
    anyKeyDown_ = false;
    while (!closeRequested_ && !anyKeyDown_) {
        const std::int64_t now = nowMs();
        presenter_.presentFrame(screen, now);
        takeEvents(now + kFrameMs);
    }
}

}  // namespace dishaim
