// A run for tests: the whole program or one step of it in a session, driven the way a test
// needs, with the tones it asked for and the closing pauses it made noted. Used by the tests and
// the fuzz targets, so it needs nothing but the core and the headless front-end.
//
// Keys are typed into the run's script (`type`, `typeScript`, `idle`, ...), then the run is driven
// by the hosts' drive policy (platform/run/drive_policy.h), one of two ways:
//   - typed ahead (`run`, `runHeadless`): the whole script is queued at once, so the program takes
//     its keys without waiting; an idle mark makes one poll find no key. When nothing is left to
//     give it, `run` stops (status 3) where the program waits: at the line editor, or at a
//     polling loop once its idle passes change nothing more; `runHeadless` stops where the
//     headless front-end does;
//   - one input per poll (`runPollByPoll`): each time the program polls it waits, `onPoll` sees
//     the screen as the poll found it, and the poll gets the next input of the script (an idle
//     mark: nothing, an empty poll). When the script is used up the run stops (status 3) at the
//     next poll, or where the headless front-end would.
// Steps given as coroutine lambdas may capture by reference only what outlives the run; what
// they capture by value lives in the session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/session.h"
#include "app/start_up.h"
#include "console/picture_files.h"
#include "platform/command_line/key_script.h"
#include "platform/headless/headless_front_end.h"
#include "platform/pictures/directory_picture_files.h"
#include "platform/run/drive_policy.h"
#include "platform/run/exit_status.h"

namespace dishaim::testing {

struct ToneHeard {
    int frequencyHz = 0;
    int durationMs = 0;
    bool operator==(const ToneHeard&) const = default;
};

// Picture files that are never there.
class NoPictureFiles : public PictureFiles {
  public:
    OpenResult open(const std::string&) override { return {OpenStatus::notFound, nullptr}; }
};

inline std::unique_ptr<PictureFiles> noPictureFiles() {
    return std::make_unique<NoPictureFiles>();
}

inline std::unique_ptr<PictureFiles> pictureFilesIn(const std::string& directory) {
    return std::make_unique<DirectoryPictureFiles>(std::vector<std::string>{directory});
}

// Hands every open on to files the test keeps (to count them, or to inject faults).
class BorrowedPictureFiles : public PictureFiles {
  public:
    explicit BorrowedPictureFiles(PictureFiles& files) : files_(files) {}
    OpenResult open(const std::string& name) override { return files_.open(name); }

  private:
    PictureFiles& files_;
};

inline std::unique_ptr<PictureFiles> borrowed(PictureFiles& files) {
    return std::make_unique<BorrowedPictureFiles>(files);
}

// A console for tests of operations that never wait: no picture files, nothing typed.
struct TestConsole {
    NoPictureFiles files;
    Console console{files};
};

// The keys of a key script; a bad script is the test's own mistake.
inline std::vector<TypedInput> scriptInputs(std::string_view script) {
    KeyScriptParse parse = parseKeyScript(script);
    if (!parse.error.empty()) {
        throw std::invalid_argument(parse.error + " in the key script " + std::string(script));
    }
    return std::move(parse.events);
}

// The start-up (sprites, the three start pictures), then `step`.
inline SessionBody afterStartUp(SessionBody step) {
    return [step](Console& console, ProgramState& state) -> Task<> {
        co_await startUp(console, state.sprites);
        co_await step(console, state);
    };
}

// One input of a poll-by-poll script: a key, the break key, or nothing (an empty poll).
using PollInput = std::optional<TypedInput>;
using OnPoll = std::function<void(const ConsoleState&, WaitKind)>;

// What stops a run once its script is used up.
enum class ScriptEnd {
    whenStuck,   // typed ahead: the line editor's wait, or a polling loop that has settled
    atNextPoll,  // poll by poll: the first poll after the script
    asHeadless,  // the headless front-end's rule
};

class TestRun {
  public:
    explicit TestRun(SessionBody body, std::unique_ptr<PictureFiles> pictures = noPictureFiles(),
                     int foundAdapterMode = 3)
        : session(std::move(pictures), std::move(body), foundAdapterMode) {}

    // The whole program.
    explicit TestRun(std::unique_ptr<PictureFiles> pictures, int foundAdapterMode = 3)
        : session(std::move(pictures), foundAdapterMode) {}

    // ---- The script ----------------------------------------------------------------------------
    void type(std::string_view text) {
        for (char c : text) script.push_back(keyInput({static_cast<std::uint8_t>(c), 0}));
    }
    void typeExtended(std::uint8_t scanCode) { script.push_back(keyInput({0, scanCode})); }
    void pressBreak() { script.push_back({TypedKind::breakKey, {}}); }
    void idle(int count = 1) {
        for (int i = 0; i < count; ++i) script.push_back({TypedKind::idle, {}});
    }
    void typeScript(std::string_view keys) {
        for (const TypedInput& input : scriptInputs(keys)) script.push_back(input);
    }

    // ---- Typed ahead ---------------------------------------------------------------------------
    // Queues the script in the session, for a test that drives the session itself.
    void typeAhead() {
        for (const TypedInput& input : script) session.push(input);
        script.clear();
    }
    // Runs until the end, or until the program waits with nothing left to give it.
    RunOutcome run(ScriptEnd end = ScriptEnd::whenStuck) {
        typeAhead();
        return drive(nullptr, end, nullptr);
    }
    RunOutcome runHeadless() { return run(ScriptEnd::asHeadless); }

    // ---- One input per poll --------------------------------------------------------------------
    RunOutcome runPollByPoll(const OnPoll& onPoll = nullptr,
                             ScriptEnd end = ScriptEnd::atNextPoll) {
        std::deque<PollInput> inputs;
        for (const TypedInput& input : script) {
            inputs.push_back(input.kind == TypedKind::idle ? PollInput() : PollInput(input));
        }
        script.clear();
        return runPollByPoll(std::move(inputs), onPoll, end);
    }
    RunOutcome runPollByPoll(std::deque<PollInput> inputs, const OnPoll& onPoll = nullptr,
                             ScriptEnd end = ScriptEnd::atNextPoll) {
        pollInputs = std::move(inputs);
        return drive(&pollInputs, end, onPoll);
    }

    Session session;
    std::deque<TypedInput> script;
    // The inputs of a poll-by-poll run still to come; once it has ended, those no poll asked
    // for. `onPoll` may add more (a script typed as the run goes).
    std::deque<PollInput> pollInputs;
    std::vector<ToneHeard> tones;
    int closingPauses = 0;
    std::function<void(const ConsoleState&)> onClosingPause;

  private:
    static TypedInput keyInput(KeyPress key) { return {TypedKind::key, key}; }

    RunOutcome drive(std::deque<PollInput>* inputs, ScriptEnd end, const OnPoll& onPoll) {
        HeadlessFrontEnd headless;
        // Stuck is where a person would be asked: the line editor, or a poll that has settled.
        const HostKind host =
            end == ScriptEnd::whenStuck ? HostKind::interactive : HostKind::scripted;
        for (;;) {
            const Wait wait = session.advance();
            if (onPoll && waitsForKey(wait.kind)) onPoll(session.screen(), wait.kind);
            const HostQueue queue{session.queuedInputs(), inputs != nullptr && !inputs->empty()};
            switch (nextMove(wait, session.settled(), queue, host)) {
                case NextMove::finish:
                    return session.outcome();
                case NextMove::soundTone:
                    tones.push_back({wait.toneFrequencyHz, wait.toneDurationMs});
                    break;
                case NextMove::holdPause:
                    ++closingPauses;
                    if (onClosingPause) onClosingPause(session.screen());
                    break;
                case NextMove::handInput:
                    if (inputs->front()) session.push(*inputs->front());
                    inputs->pop_front();
                    break;
                case NextMove::askUser:
                    if (end != ScriptEnd::asHeadless ||
                        headless.awaitInput(session, wait).has_value()) {
                        return stop();
                    }
                    break;
                case NextMove::advance:
                    break;
            }
        }
    }

    RunOutcome stop() {
        session.stop();
        return {EndKind::stopped, ""};
    }
};

// The exit status the headless front-end gives for `outcome`: a run this harness stopped, its
// script used up, gives what a used-up script gives.
inline int exitStatusOf(const RunOutcome& outcome) {
    return exitStatus(outcome.kind == EndKind::stopped ? hostEnded(RunEnd::scriptUsedUp)
                                                       : programEnded(outcome.kind));
}

}  // namespace dishaim::testing
