/*
 * Drives a run of the program through the window module's table of calls, from finding and loading
 * the module to handing back the exit status. The waiting loops repeat one cycle: take events,
 * look for a close request, present the screen, then sleep in the event call until input or the
 * next blink change. Blink phases and sleep times are both measured from the same start time, so a
 * sleep ends when the next picture is due. The table and the window are borrowed and must outlive
 * the front end.
 */
#include "platform/window/window_front_end.h"

#include <algorithm>
#include <array>

#include "platform/window/display_probe.h"
#include "platform/window/window_module.h"

namespace dishaim {

namespace {

static_assert(DISHAIM_WINDOW_PICTURE_WIDTH == kScreenWidthPx &&
              DISHAIM_WINDOW_PICTURE_HEIGHT == kScreenHeightPx);

// Keys taken from the window in one call; more wait for the next.
constexpr int kKeysAtOnce = 64;

// The window, closed on every way out.
class OpenWindow {
  public:
    OpenWindow(const DishaimWindowCalls& calls, bool muted)
        : calls_(calls), window_(calls.open(muted ? 1 : 0)) {}
    ~OpenWindow() {
        if (window_ != nullptr) calls_.close(window_);
    }
    // A copy would close the same window a second time.
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    DishaimWindow* get() const { return window_; }

  private:
    const DishaimWindowCalls& calls_;
    DishaimWindow* window_;
};

}  // namespace

WindowFrontEnd::WindowFrontEnd(const DishaimWindowCalls& calls, DishaimWindow* window)
    : calls_(calls), window_(window) {}

std::int64_t WindowFrontEnd::elapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
}

std::optional<EarlyStop> WindowFrontEnd::closing() const {
    const int request = calls_.closeRequest(window_);
    if (request == 0) return std::nullopt;
    if (request == DISHAIM_WINDOW_CLOSED) return hostEnded(RunEnd::userClosed);
    if (request == DISHAIM_WINDOW_LOST) return hostEnded(RunEnd::displayLost);
    // Whatever is neither zero nor one of the two named values is passed on as a signal number:
    // 15, SIGTERM, leads to status 143.
    return stoppedBySignal(request);
}

bool WindowFrontEnd::takeEvents(Session* session, int timeoutMs) {
    std::array<DishaimWindowKey, kKeysAtOnce> keys;
    bool any = false;
    // A full batch may have left keys behind, so the loop asks again: 70 waiting keys come as 64
    // and then 6, and the short batch ends it. Only the first call may sleep, as the timeout is 0
    // from then on.
    for (int taken = kKeysAtOnce; taken == kKeysAtOnce; timeoutMs = 0) {
        taken = calls_.takeEvents(window_, timeoutMs, keys.data(), kKeysAtOnce);
        any = any || taken > 0;
        // Without a session the keys are dropped, yet they still count in the result.
        if (session == nullptr) continue;
        for (int i = 0; i < taken; ++i) {
            const DishaimWindowKey& key = keys[static_cast<std::size_t>(i)];
            if (key.isBreak) {
                session->pushBreak();
            } else {
                session->pushKey({key.code, key.scanCode});
            }
        }
    }
    return any;
}

void WindowFrontEnd::present(const ConsoleState& screen) {
    // The picture counts as shown once next() returns, so a region it gives has to be presented
    // here, or the window would stay behind.
    if (const std::optional<FrameRegion> changed =
            frames_.next(screen, blinkPhasesAt(elapsedMs()))) {
        calls_.present(window_, frames_.picture().data(), changed->left, changed->top,
                       changed->right, changed->bottom);
    }
}

int WindowFrontEnd::sleepMs(const ConsoleState& screen) const {
    const std::optional<std::int64_t> ms = msUntilBlinkChange(screen, elapsedMs());
    // At least 1 ms, since a sleep of 0 would make the waiting loops spin.
    return ms ? static_cast<int>(std::max<std::int64_t>(1, *ms)) : -1;
}

std::optional<EarlyStop> WindowFrontEnd::awaitInput(Session& session, const Wait&) {
    for (;;) {
        takeEvents(&session, 0);
        // Checked before the queue, so a close request wins over keys still waiting there.
        if (auto stop = closing()) return stop;
        if (session.queuedInputs() > 0) return std::nullopt;
        present(session.screen());
        takeEvents(&session, sleepMs(session.screen()));
    }
}

void WindowFrontEnd::startTone(int frequencyHz, int durationMs) {
    calls_.playTone(window_, frequencyHz, durationMs);
}

std::optional<EarlyStop> WindowFrontEnd::holdClosingPause(Session& session) {
    // Keys typed meanwhile stay queued; they cut nothing short.
    const std::int64_t endMs = elapsedMs() + kClosingPauseMs;
    for (std::int64_t now = elapsedMs(); now < endMs; now = elapsedMs()) {
        present(session.screen());
        const int blinkMs = sleepMs(session.screen());
        const int restMs = static_cast<int>(endMs - now);
        // With no blinking the sleep is -1, which std::min would choose and so wait without limit;
        // the rest of the pause is used instead. With 200 ms to the next blink and 50 ms left, it
        // sleeps 50.
        takeEvents(&session, blinkMs < 0 ? restMs : std::min(blinkMs, restMs));
        if (auto stop = closing()) return stop;
    }
    return std::nullopt;
}

void WindowFrontEnd::holdFinalScreen(Session& session) {
    // Keys typed before the report came up do not take it away.
    takeEvents(nullptr, 0);
    for (bool keyPressed = false; !keyPressed && !closing();) {
        present(session.screen());
        keyPressed = takeEvents(nullptr, sleepMs(session.screen()));
    }
}

WindowRun runWindowFrontEnd(const CommandLine& commandLine) {
    const FoundWindowModule module = findWindowModule(commandLine.executablePath);
    if (module.path.empty()) return {std::nullopt, module.whyNot};
    // Without a display that answers there is no window to open: the module is not even loaded.
    if (!displayAnswers()) return {};
    std::string whyNot;
    const DishaimWindowCalls* calls = loadWindowModule(module.path, whyNot);
    if (calls == nullptr) return {std::nullopt, whyNot};
    const OpenWindow window(*calls, commandLine.mute);
    // An empty reason tells the caller that the display or the window failed, not the module.
    if (window.get() == nullptr) return {};
    // Declared after the window, so it is destroyed while the window it borrows is still open.
    WindowFrontEnd frontEnd(*calls, window.get());
    return {runOnFrontEnd(commandLine, frontEnd), ""};
}

}  // namespace dishaim
