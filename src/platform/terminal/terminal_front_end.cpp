/*
 * Shows the session's screen as terminal cells and turns the terminal's bytes into keys.
 * `awaitInput` is the main loop: it draws, takes keys, and sleeps until input or the next timed
 * change. Drawing composes two grids, with and without the sprite, picks one by the blink phase
 * and writes what differs from `shown_`, the record of what the terminal displays. The terminal
 * must have been taken over before the first draw, and `finish` gives it back.
 */
#include "platform/terminal/terminal_front_end.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/graphics.h"
#include "console/screen_text.h"
#include "platform/display/screen_picture.h"
#include "platform/files/standard_streams.h"
#include "platform/terminal/terminal_screen.h"

namespace dishaim {

namespace {

// Two tones make one refusal; a bell rung this recently stands for the second as well.
constexpr auto kBellGap = std::chrono::milliseconds(200);

// Fractions are cut off, so 1.9 ms counts as 1 and anything under a millisecond as 0.
int millisecondsBetween(std::chrono::steady_clock::time_point from,
                        std::chrono::steady_clock::time_point to) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

// The screen's rows down to the last one that holds anything.
std::string finalScreenText(const ConsoleState& state) {
    // Empty rows between filled ones stay: "A", "", "B", "" gives three lines, and an empty screen
    // gives no text at all.
    std::vector<std::string> rows = screenTextRows(state);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(TerminalDevice& terminal, bool mute)
    : terminal_(terminal), mute_(mute) {}

std::int64_t TerminalFrontEnd::elapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
}

void TerminalFrontEnd::composeGrids(const ConsoleState& screen) {
    // The terminal blinks text and shows the cursor itself: only the sprite's phase is ours.
    constexpr BlinkPhases kFixedPhases = {true, true, false};
    auto key = std::make_unique<PictureKey>();
    makePictureKey(screen, kFixedPhases, *key);
    const TerminalSize size = terminal_.size();
    // The size is compared as well as the picture, so a resized terminal is composed anew even
    // before a redraw is asked for. The sprite needs its own comparison because the key is made
    // with its phase fixed at off.
    if (composedFor_ && samePicture(*key, *composedFor_) && size.columns == composedSize_.columns &&
        size.rows == composedSize_.rows && screen.passSprite == composedSprite_) {
        return;
    }
    offGrid_ = composeScreen(screen, size);
    // Without a sprite in graphics mode both grids stay equal, so the blink phase changes nothing.
    onGrid_ = offGrid_;
    if (screen.passSprite && screen.displayMode == DisplayMode::graphics) {
        // The sprite is drawn into a copy, which keeps the session's own display memory untouched.
        auto withSprite = std::make_unique<ConsoleState>(screen);
        const XorSprite& sprite = *screen.passSprite;
        drawXorSprite(withSprite->displayMemory, sprite);
        onGrid_ = composeScreen(*withSprite, size);
        // The cell under the sprite's middle lights up with it.
        const int widthPx = sprite.store[0] | (sprite.store[1] << 8);
        // The store starts with width and height, low byte first: bytes 44 and 1 give 44 + 256 =
        // 300.
        const int heightPx = sprite.store[2] | (sprite.store[3] << 8);
        highlightPixel(onGrid_, size, sprite.leftPx + widthPx / 2, sprite.topPx + heightPx / 2);
    }
    composedFor_ = std::move(key);
    composedSize_ = size;
    composedSprite_ = screen.passSprite;
}

void TerminalFrontEnd::draw(const ConsoleState& screen, bool anew) {
    // An empty record stands for a terminal whose contents are no longer known, so the update is
    // not measured against the old picture.
    if (anew) shown_ = TerminalGrid{};
    composeGrids(screen);
    // The ring the map draws and takes away in every pass blinks on the picture.
    const TerminalGrid& wanted = blinkPhasesAt(elapsedMs()).spriteOn ? onGrid_ : offGrid_;
    const std::string update = frameUpdate(shown_, wanted);
    if (!update.empty()) terminal_.write(update);
    shown_ = wanted;
}

bool TerminalFrontEnd::takeKeys(Session& session) {
    std::string bytes;
    const bool inputOpen = terminal_.readWaiting(bytes);
    const Clock::time_point now = Clock::now();
    if (!bytes.empty()) {
        decoder_.feed(bytes);
        lastInput_ = now;
    }
    // Bytes that have just arrived reset the timer, so a lone Escape is held back until a later
    // call finds the input quiet. Once the input has ended, the decoder is told to wait no longer.
    const bool quiet = millisecondsBetween(lastInput_, now) >= kEscapeTimeoutMs;
    while (std::optional<KeyPress> key = decoder_.next(quiet || !inputOpen)) {
        session.pushKey(*key);
    }
    return inputOpen;
}

std::optional<EarlyStop> TerminalFrontEnd::awaitInput(Session& session, const Wait&) {
    for (;;) {
        draw(session.screen(), terminal_.takeRedrawRequest());
        const bool inputOpen = takeKeys(session);
        // Queued keys are checked before the input's end, so keys that came with the last bytes
        // still reach the program.
        if (session.queuedInputs() > 0) return std::nullopt;
        // The terminal has gone (its window closed without a hang-up signal): nothing can come.
        if (!inputOpen) return hostEnded(RunEnd::userClosed);
        // Sleep until input, the next blink, or the rest of an escape sequence is due.
        int waitMs = -1;
        // A `waitMs` of -1 makes `poll` wait without limit, which is right when no blink is due.
        if (const auto blinkMs = msUntilSpriteBlinkChange(session.screen(), elapsedMs())) {
            waitMs = static_cast<int>(*blinkMs);
        }
        if (decoder_.waitingForMore()) {
            const int sinceInputMs = millisecondsBetween(lastInput_, Clock::now());
            // The rest is kept at 0 or more, because a negative timeout would wait for ever.
            const int restMs = std::max(0, kEscapeTimeoutMs - sinceInputMs);
            // The -1 must not enter `std::min`, where it would win. With a blink due in 300 ms and
            // 20 ms left for the sequence, the wait is 20 ms.
            waitMs = waitMs < 0 ? restMs : std::min(waitMs, restMs);
        }
        terminal_.waitForInput(waitMs);
    }
}

void TerminalFrontEnd::startTone(int, int) {
    if (mute_) return;
    const Clock::time_point now = Clock::now();
    // `lastBell_` moves only when the bell rings: after a bell at 0 ms, a tone at 150 ms is
    // dropped and one at 250 ms rings.
    if (now - lastBell_ < kBellGap) return;
    lastBell_ = now;
    terminal_.write("\a");
}

std::optional<EarlyStop> TerminalFrontEnd::holdClosingPause(Session& session) {
    draw(session.screen());
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kClosingPauseMs);
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        // This sleep ignores the input, since unread keys would end a wait for input at once and
        // make the loop spin. The minimum of 1 ms does the same for a remainder cut down to 0.
        terminal_.sleep(std::max(1, millisecondsBetween(now, end)));
        if (terminal_.takeRedrawRequest()) draw(session.screen(), true);
    }
    return std::nullopt;
}

std::string TerminalFrontEnd::finish(Session& session, bool stoppedEarly) {
    draw(session.screen(), true);
    // The terminal returns to its normal screen before the text is handed back, so the caller can
    // print it where it remains readable.
    terminal_.end();
    const EndKind kind = session.outcome().kind;
    if (!stoppedEarly && (kind == EndKind::runTimeError || kind == EndKind::userBreak)) {
        return finalScreenText(session.screen());
    }
    return "";
}

int runTerminalFrontEnd(const CommandLine& commandLine) {
    TerminalDevice terminal(STDIN_FILENO, STDOUT_FILENO);
    std::string error;
    if (!terminal.begin(error)) {
        writeStandardError("dishaim: " + error + "\n");
        return exitStatus(hostEnded(RunEnd::noScreen));
    }
    // The front end holds a reference to `terminal`, which is declared first and so destroyed
    // last; its destructor restores the terminal if `finish` was not reached.
    TerminalFrontEnd frontEnd(terminal, commandLine.mute);
    return runOnFrontEnd(commandLine, frontEnd);
}

}  // namespace dishaim
