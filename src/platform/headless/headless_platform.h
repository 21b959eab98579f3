// The headless front-end: every key of a script is typed ahead into the queue at start; nothing
// is shown and nothing waits. When the script is used up the run stops (exit status 3) at the
// program's next poll that finds the queue empty a second time in a row, so one idle pass still
// runs, or at once at the line editor's wait.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/run_program.h"
#include "console/console.h"
#include "console/platform.h"
#include "platform/headless/key_script.h"

namespace dishaim {

class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(std::vector<ScriptEvent> script);

    std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose purpose) override;
    bool takeBreakSignal() override;
    void tone(int frequencyHz, int durationMs) override;

    std::size_t pollCount() const { return polls_; }
    std::size_t toneCount() const { return tones_; }

  private:
    std::deque<ScriptEvent> queue_;
    int emptyPollsInARow_ = 0;
    std::size_t polls_ = 0;
    std::size_t tones_ = 0;
};

// A headless run for tests and scripts: the console, its files and the program's state.
struct HeadlessRun {
    HeadlessRun(const std::string& keyScript, std::vector<std::string> pictureDirs);

    // Runs the whole program; the outcome's status is 3 when the script ran out.
    RunOutcome runProgram();
    // Runs one step of the program (or any console code) under the same end handling.
    RunOutcome run(const std::function<void(Console&, ProgramState&)>& body);

    HeadlessPlatform platform;
    DirectoryPictureFiles files;
    Console console;
    ProgramState state;
};

// Runs the headless front-end for a parsed command line; returns the exit status.
int runHeadlessFrontEnd(const struct CommandLine& commandLine);

}  // namespace dishaim
