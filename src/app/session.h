// A whole run of the program, driven from outside: the host drives, the core steps.
//
// The session holds everything of one run: the console (its screen, its keyboard queue), the
// program's state and the pictures it reads. The host pushes keys, the break key and idle marks
// in, and calls `advance`, which runs the program until it next waits and says what for (the
// waits of console/wait.h; platform/run/drive_policy.h says what a host does at each):
//   - a key at a polling loop of the program (a picture, the map, the blow-up view, the
//     continuation question). When the host has no key to give, it may advance anyway: the
//     program then makes one idle pass (the map prints its readouts) and waits again;
//   - a key at the line editor. Advancing without a key changes nothing;
//   - a tone to start sounding (the program does not wait for it to end: advance at once);
//   - the closing pause, for which an interactive host holds the logo;
//   - a step entered, only for a host that asked with `announceSteps` (it shows things beside
//     the screen): advance at once;
//   - the end of the run, with its outcome.
//
// Order. The waits come in the order the program reaches them. A step is announced as the
// program enters it, before it runs: `program().step()` names it, and what the step computes is
// in `program()` once the next step has been announced or the run has ended (the results
// screen's rounded angles once the program has left it, or ended there). A refused key's tones
// come before the line editor's next wait for a key; the closing pause once the logo is up.
//
// Settled. At a wait at a program poll, `settled()` is true when no input was taken since the
// program last waited at a program poll and the screen (its contents, its text cursor and the
// sprite a pass draws) is as it was then: further idle passes change nothing until a key comes.
// A poll whose pass took an input is never settled, even when the screen came out the same (the
// pass may have left the readouts stale and the ring undrawn); nor is the first poll after
// another kind of wait, or any other wait. An interactive host shows the screen and waits for its
// user only once the poll has settled.
//
// Ends. Every end comes back as an outcome; nothing is thrown out of `advance`. The orderly end
// is the program coming back after its closing screens. A run-time error, a break and any other
// failure, whatever its type, end with their report on the screen and in the outcome; should
// writing that end fail as well (memory runs out), the outcome still reports the failure. The
// screen can be read at any time between two calls. A host stops a run early by dropping the
// session, or by `stop` when it still wants to read the screen the run leaves behind: either
// unwinds the program's steps where they wait, which takes a typed line's cursor off the screen
// and closes whatever the program held open; nothing is left to resume.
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

    // Whether `advance` stops each time the program enters a step; it does not unless asked.
    void announceSteps(bool wanted) { console_.announcesSteps = wanted; }

    // Runs the program until it next waits, and says what for; `WaitKind::ended` once it has
    // ended.
    Wait advance();

    // Whether the wait `advance` last came back with has settled (see above).
    bool settled() const { return settled_; }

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
    // Notes whether the program, now parked, has settled.
    void noteSettling();

    std::unique_ptr<PictureFiles> pictures_;
    Console console_;
    ProgramState state_;
    RunOutcome outcome_;
    EndsInReserve endsInReserve_;
    bool ended_ = false;
    bool started_ = false;
    bool settled_ = false;
    // The screen at the last wait at a program poll, and the count of inputs taken by then.
    std::unique_ptr<ConsoleState> screenAtLastPoll_;
    bool lastWaitAtProgramPoll_ = false;
    std::size_t inputsTakenAtLastPoll_ = 0;
    // Last: destroyed first, while the console its steps refer to still exists.
    Task<> run_;
};

}  // namespace dishaim
