/*
 * Turns the session's bytes into keys and the program's screen into terminal output. Changes and
 * polls both lead to `draw`, which writes only what differs from `shown_` and keeps the new grid
 * for the next comparison. Two flags link them: a change sets both, a draw clears
 * `undrawnChanges_`, a poll clears `changedSincePoll_`.
 */
#include "platform/terminal/terminal_platform.h"

#include <algorithm>

#include "app/run_program.h"
#include "console/errors.h"
#include "platform/terminal/terminal_screen.h"

namespace dishaim {

namespace {

// Two tones make one refusal; a bell rung this recently stands for the second as well.
constexpr auto kBellGap = std::chrono::milliseconds(200);

int millisecondsBetween(std::chrono::steady_clock::time_point from,
                        std::chrono::steady_clock::time_point to) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

}  // namespace

void TerminalPlatform::draw(const ConsoleState& screen) {
    TerminalGrid wanted = composeScreen(screen, session_.size());
    const std::string update = frameUpdate(shown_, wanted);
    if (!update.empty()) session_.write(update);
    shown_ = std::move(wanted);
    undrawnChanges_ = false;
    lastFrame_ = Clock::now();
}

void TerminalPlatform::drawNow(const ConsoleState& screen) {
    // A grid of size 0 matches no real size, so `frameUpdate` clears the terminal and writes it
    // whole.
    shown_ = TerminalGrid{};
    draw(screen);
}

void TerminalPlatform::redrawIfAsked(const ConsoleState& screen) {
    if (session_.takeRedrawRequest()) drawNow(screen);
}

void TerminalPlatform::screenChanged(const ConsoleState& screen) {
    undrawnChanges_ = true;
    changedSincePoll_ = true;
    if (millisecondsBetween(lastFrame_, Clock::now()) >= kFramePeriodMs) draw(screen);
}

std::optional<KeyPress> TerminalPlatform::takeKey() {
    std::string bytes;
    const bool inputOpen = session_.readWaiting(bytes);
    const Clock::time_point now = Clock::now();
    if (!bytes.empty()) {
        decoder_.feed(bytes);
        lastInput_ = now;
    }
    const bool quiet = millisecondsBetween(lastInput_, now) >= kEscapeTimeoutMs;
    // Ended input counts as quiet, so a half-received sequence still comes out as keys, one a
    // call, before the stop below is thrown.
    std::optional<KeyPress> key = decoder_.next(quiet || !inputOpen);
    // The terminal has gone (its window closed without a hang-up signal): nothing more can come.
    if (!key && !inputOpen) throw StopRequested{kExitOrderly};
    return key;
}

std::optional<KeyPress> TerminalPlatform::nextKey(const ConsoleState& screen, PollPurpose) {
    redrawIfAsked(screen);
    // A change held back by the frame period is skipped at the first poll after it and drawn at
    // the second, if nothing changes between.
    if (undrawnChanges_ && !changedSincePoll_) draw(screen);
    changedSincePoll_ = false;
    if (std::optional<KeyPress> key = takeKey()) return key;

    // Nothing yet: wait a little for input, less when the rest of an escape sequence is due.
    int waitMs = kIdleWaitMs;
    if (decoder_.waitingForMore()) {
        const int sinceInputMs = millisecondsBetween(lastInput_, Clock::now());
        // With 40 ms gone since the last byte this waits 10 ms; with 10 ms gone, 40 is capped to
        // 16.
        waitMs = std::clamp(kEscapeTimeoutMs - sinceInputMs, 0, kIdleWaitMs);
    }
    session_.waitForInput(waitMs);
    redrawIfAsked(screen);
    return takeKey();
}

void TerminalPlatform::tone(int, int) {
    if (mute_) return;
    const Clock::time_point now = Clock::now();
    // A swallowed tone leaves `lastBell_` alone: tones at 0, 150 and 250 ms ring at 0 and 250.
    if (now - lastBell_ < kBellGap) return;
    lastBell_ = now;
    session_.write("\a");
}

void TerminalPlatform::closingPause(const ConsoleState& screen) {
    draw(screen);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kClosingPauseMs);
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        // Under a millisecond left rounds down to 0; the minimum of 1 keeps the loop from
        // spinning.
        session_.sleep(std::max(1, millisecondsBetween(now, end)));
        redrawIfAsked(screen);
    }
}

}  // namespace dishaim
