// A whole run of the program, driven from outside: the host drives, the core steps.
//
// The session holds everything of one run: the console (its screen, its keyboard queue), the
// program's state and the pictures it reads. The host pushes keys, the break key and idle marks
// in, and calls `advance`, which runs the program until it next waits and says what for:
//   - a key at a polling loop of the program (a picture, the map, the blow-up view, the
//     continuation question). When the host has no key to give, it may advance anyway: the
//     program then makes one idle pass (the map prints its readouts) and waits again. `settled`
//     says that the last such pass left the screen as it was, so more would change nothing;
//   - a key at the line editor. Advancing without a key changes nothing;
//   - a tone to start sounding (the program does not wait for it to end: advance at once);
//   - the closing pause, for which an interactive host holds the logo;
//   - a step entered (`program().step()`), only for a host that asked with `announceSteps` (it
//     shows things beside the screen): advance at once;
//   - the end of the run, with its outcome.
// The screen can be read at any time between two calls. Nothing is thrown out of `advance`; a
// host stops a run early by dropping the session, or by `stop` when it still wants to read the
// screen the run leaves behind: either unwinds the program's steps where they wait, which takes
// a typed line's cursor off the screen and closes whatever the program held open.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "app/run_ends.h"
#include "console/console.h"
#include "state/program_state.h"
#include "state/program_view.h"

namespace dishaim {

// What the program runs: the whole program, or one of its steps (for a test).
using SessionBody = std::function<Task<>(Console&, ProgramState&)>;

enum class SessionWait {
    keyAtProgramPoll,
    keyAtLineEditor,
    tone,
    closingPause,
    stepEntered,
    ended
};

struct Advance {
    SessionWait waitingFor = SessionWait::ended;
    int toneFrequencyHz = 0;  // for a tone
    int toneDurationMs = 0;   // for a tone
    // At a program poll: no key was taken and the screen did not change since the program last
    // waited at a program poll, so further idle passes change nothing until a key comes.
    bool settled = false;
};

class Session {
  public:
    // The whole program, on a console that found `foundAdapterMode` in force at start.
    explicit Session(std::unique_ptr<PictureFiles> pictures, int foundAdapterMode = 3);
    Session(std::unique_ptr<PictureFiles> pictures, SessionBody body, int foundAdapterMode = 3);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void pushKey(KeyPress key) { console_.keys.pushKey(key); }
    void pushBreak() { console_.keys.pushBreak(); }
    void pushIdle() { console_.keys.pushIdle(); }
    void push(const TypedInput& input) { console_.keys.push(input); }
    std::size_t queuedInputs() const { return console_.keys.size(); }
    void dropQueuedInputs() { console_.keys.clear(); }

    // Whether `advance` stops each time the program enters a step; it does not unless asked.
    void announceSteps(bool wanted) { console_.announcesSteps = wanted; }

    // Runs the program until it next waits, and says what for.
    Advance advance();

    // Ends the run where it waits; the screen stays as the unwound steps leave it.
    void stop();

    const ConsoleState& screen() const { return console_.state; }
    ProgramView program() const { return ProgramView(state_); }
    bool ended() const { return ended_; }
    // How the run ended; meaningful once `ended`.
    const RunOutcome& outcome() const { return outcome_; }

    // The console and the program's state themselves, for tests that look inside or set up a
    // step's starting point.
    Console& console() { return console_; }
    ProgramState& state() { return state_; }

  private:
    Advance lastWait();

    std::unique_ptr<PictureFiles> pictures_;
    Console console_;
    ProgramState state_;
    RunOutcome outcome_;
    bool ended_ = false;
    bool started_ = false;
    // The screen at the last wait at a program poll, and the count of inputs taken by then.
    std::unique_ptr<ConsoleState> screenAtLastPoll_;
    bool lastWaitAtProgramPoll_ = false;
    std::size_t inputsTakenAtLastPoll_ = 0;
    // Last: destroyed first, while the console its steps refer to still exists.
    Task<> run_;
};

}  // namespace dishaim
