/*
 * Lets a program written as one sequential run live inside the page. `runWebFrontEnd` builds a
 * fresh platform, console and state for each run, and the program calls back into `WebPlatform`
 * for keys, breaks, tones and screen changes. Waiting goes through `waitUntil`, which gives the
 * browser its turn, and drawing goes through `present`. Times are counted from the platform's
 * construction.
 */
#include "platform/web/web_platform.h"

#include <algorithm>
#include <memory>

#include "app/run_program.h"
#include "console/console.h"
#include "console/screen_render.h"
#include "platform/web/browser_keys.h"
#include "platform/web/page_bridge.h"

namespace dishaim {

namespace {

KeyPress unpackKey(int packed) {
    return {static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>(packed >> 8)};
}

}  // namespace

WebPlatform::WebPlatform()
    : rgb_(kRenderPixels),
      rgba_(static_cast<std::size_t>(kRenderPixels) * 4),
      startMs_(pageTimeMs()) {}

std::int64_t WebPlatform::nowMs() const {
    return static_cast<std::int64_t>(pageTimeMs() - startMs_);
}

std::optional<KeyPress> WebPlatform::nextKey(const ConsoleState& screen, PollPurpose purpose) {
    const int packed = peekPageKey();
    // Only peeked at so far: a break key stays at the head for `takeBreakSignal`, and keys behind
    // it wait until it is taken.
    if (packed >= 0 && packed != kPackedBreak) {
        takePageKey();
        pacer_.onKey(nowMs(), purpose);
        return unpackKey(packed);
    }
    const PollDecision decision = pacer_.onEmptyPoll(nowMs(), purpose);
    if (decision.takeFrame) present(screen);
    // A key that arrives during this wait is not returned now; the next poll finds it.
    waitUntil(decision.waitUntilMs);
    return std::nullopt;
}

bool WebPlatform::takeBreakSignal() {
    // Looks at the head of the queue only, so a break typed after other keys counts once those are
    // taken.
    if (peekPageKey() != kPackedBreak) return false;
    takePageKey();
    return true;
}

void WebPlatform::screenChanged(const ConsoleState& screen) {
    if (pacer_.onScreenWrite(nowMs())) present(screen);
}

void WebPlatform::tone(int frequencyHz, int durationMs) {
    playPageTone(frequencyHz, durationMs);
}

void WebPlatform::closingPause(const ConsoleState& screen) {
    present(screen);
    // Keys typed meanwhile stay queued; a key only cuts one wait short, not the pause.
    const std::int64_t endMs = nowMs() + kClosingPauseMs;
    while (nowMs() < endMs) waitUntil(endMs);
}

void WebPlatform::showUntilRestart(const ConsoleState& screen) {
    present(screen);
    while (!takeRestartRequest()) {
        // Drops keys typed on the final screen; the call after the loop drops those from the last
        // wait, before the next run.
        clearPageKeys();
        // Waking after `kFrameMs` at the latest keeps the blinking going and notices a restart
        // request.
        waitUntil(nowMs() + kFrameMs);
        present(screen);
    }
    clearPageKeys();
}

void WebPlatform::present(const ConsoleState& screen) {
    const BlinkPhases phases = blinkPhasesAt(nowMs());
    if (!shown_.takeIfNew(screen, phases)) return;
    composePicture(screen, phases, rgb_);
    for (std::size_t i = 0; i < rgb_.size(); ++i) {
        const std::uint32_t colour = rgb_[i];
        // The casts keep the low eight bits: 0x00AA5500 is stored as AA, 55, 00 and the opaque
        // 255.
        rgba_[4 * i] = static_cast<std::uint8_t>(colour >> 16);
        rgba_[4 * i + 1] = static_cast<std::uint8_t>(colour >> 8);
        rgba_[4 * i + 2] = static_cast<std::uint8_t>(colour);
        rgba_[4 * i + 3] = 255;
    }
    showPageFrame(rgba_.data());
}

void WebPlatform::waitUntil(std::int64_t untilMs) {
    // A deadline 5 ms past would give -5; the lower bound makes it 1, so the browser still gets a
    // turn.
    waitForPageEvent(static_cast<int>(std::max<std::int64_t>(1, untilMs - nowMs())));
}

void runWebFrontEnd() {
    for (;;) {
        // One run's console and state, fresh for each run; the pictures lie in the current
        // directory of the page's file system.
        auto platform = std::make_unique<WebPlatform>();
        DirectoryPictureFiles files({""});
        // Declared after the platform and the files it is given, so it is destroyed before them.
        auto console = std::make_unique<Console>(*platform, files);
        auto state = std::make_unique<ProgramState>();
        clearPageKeys();
        showRunStarted();
        const RunOutcome outcome = runProgram(*console, *state);
        showRunEnded(outcome.exitStatus, outcome.report);
        platform->showUntilRestart(console->state);
    }
}

}  // namespace dishaim
