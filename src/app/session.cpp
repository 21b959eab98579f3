#include "app/session.h"

#include "app/main_cycle.h"
#include "console/text_output.h"

namespace dishaim {

namespace {

// The run from the console's set-up to its end, which is written on the screen and noted. Should
// writing the end fail too, the run's task ends with that failure.
Task<> runToEnd(Console& console, ProgramState& state, SessionBody body, int foundAdapterMode,
                RunOutcome& outcome) {
    std::exception_ptr ending;
    try {
        startConsole(console, foundAdapterMode);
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

}  // namespace

Session::Session(std::unique_ptr<PictureFiles> pictures, int foundAdapterMode)
    : Session(std::move(pictures), runMainSequence, foundAdapterMode) {}

Session::Session(std::unique_ptr<PictureFiles> pictures, SessionBody body, int foundAdapterMode)
    : pictures_(std::move(pictures)),
      console_(*pictures_),
      screenAtLastPoll_(std::make_unique<ConsoleState>()),
      run_(runToEnd(console_, state_, std::move(body), foundAdapterMode, outcome_)) {}

Session::~Session() = default;

Wait Session::advance() {
    settled_ = false;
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
        if (run_.failure()) outcome_ = endsInReserve_.take(run_.failure());
        return {};
    }
    noteSettling();
    return console_.waiting;
}

void Session::stop() {
    if (ended_) return;
    run_.reset();
    // The steps are gone: nothing may resume them, and nothing waits any more.
    console_.stepper.forget();
    console_.waiting = {};
    settled_ = false;
    ended_ = true;
    outcome_ = {EndKind::stopped, ""};
}

void Session::noteSettling() {
    const bool atProgramPoll = console_.waiting.kind == WaitKind::keyAtProgramPoll;
    if (atProgramPoll) {
        const std::size_t taken = console_.keys.taken();
        settled_ = lastWaitAtProgramPoll_ && taken == inputsTakenAtLastPoll_ &&
                   sameScreen(*screenAtLastPoll_, console_.state);
        inputsTakenAtLastPoll_ = taken;
        if (!settled_) *screenAtLastPoll_ = console_.state;
    }
    lastWaitAtProgramPoll_ = atProgramPoll;
}

}  // namespace dishaim
