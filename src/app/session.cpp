#include "app/session.h"

#include "app/main_cycle.h"
#include "console/text_output.h"

namespace dishaim {

namespace {

// The run from the console's set-up to its end, which is written on the screen and noted.
Task<> runToEnd(Console& console, ProgramState& state, SessionBody body, int foundAdapterMode,
                RunOutcome& outcome) {
    startConsole(console, foundAdapterMode);
    std::exception_ptr ending;
    try {
        co_await body(console, state);
    } catch (...) {
        ending = std::current_exception();
    }
    outcome = finishRun(console, ending);
}

// Whether two screens look the same: the contents and the text cursor.
bool sameScreen(const ConsoleState& a, const ConsoleState& b) {
    return a.displayMode == b.displayMode && a.adapterMode == b.adapterMode &&
           a.lineWidth == b.lineWidth && a.cursorRow == b.cursorRow &&
           a.cursorColumn == b.cursorColumn && a.hardwareCursorVisible == b.hardwareCursorVisible &&
           a.hardwareCursorShape == b.hardwareCursorShape && a.passSprite == b.passSprite &&
           a.displayMemory == b.displayMemory && a.cells == b.cells;
}

SessionWait waitOf(WaitKind kind) {
    switch (kind) {
        case WaitKind::programPoll:
            return SessionWait::keyAtProgramPoll;
        case WaitKind::lineEditorPoll:
            return SessionWait::keyAtLineEditor;
        case WaitKind::tone:
            return SessionWait::tone;
        case WaitKind::closingPause:
            return SessionWait::closingPause;
        case WaitKind::stepEntered:
            return SessionWait::stepEntered;
        case WaitKind::none:
            break;
    }
    return SessionWait::ended;
}

}  // namespace

Session::Session(std::unique_ptr<PictureFiles> pictures, int foundAdapterMode)
    : Session(std::move(pictures), runMainSequence, foundAdapterMode) {}

Session::Session(std::unique_ptr<PictureFiles> pictures, SessionBody body, int foundAdapterMode)
    : pictures_(std::move(pictures)),
      console_(*pictures_),
      screenAtLastPoll_(std::make_unique<ConsoleState>()),
      run_(runToEnd(console_, state_, std::move(body), foundAdapterMode, outcome_)) {}

Session::~Session() = default;

Advance Session::advance() {
    if (ended_) return {};
    if (!started_) {
        started_ = true;
        run_.start(console_.stepper);
    } else {
        console_.stepper.resumeParked();
    }
    console_.stepper.run();
    if (run_.done()) {
        ended_ = true;
        return {};
    }
    return lastWait();
}

void Session::stop() {
    if (ended_) return;
    run_.reset();
    ended_ = true;
    outcome_ = {EndKind::stopped, ""};
}

Advance Session::lastWait() {
    const Wait& wait = console_.waiting;
    Advance advance;
    advance.waitingFor = waitOf(wait.kind);
    advance.toneFrequencyHz = wait.frequencyHz;
    advance.toneDurationMs = wait.durationMs;
    const bool atProgramPoll = wait.kind == WaitKind::programPoll;
    if (atProgramPoll) {
        const std::size_t taken = console_.keys.taken();
        advance.settled = lastWaitAtProgramPoll_ && taken == inputsTakenAtLastPoll_ &&
                          sameScreen(*screenAtLastPoll_, console_.state);
        inputsTakenAtLastPoll_ = taken;
        if (!advance.settled) *screenAtLastPoll_ = console_.state;
    }
    lastWaitAtProgramPoll_ = atProgramPoll;
    return advance;
}

}  // namespace dishaim
