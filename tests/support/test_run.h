// A run for tests: the whole program or one step of it in a session, driven the way a test
// needs, with the tones it asked for and the closing pauses it made noted.
//
// Two ways to give it keys:
//   - typed ahead (`type`, `typeScript`, ...) and `run()`: every key is queued at once, and the
//     run stops (status 3) where the program waits with nothing left to give it: at the line
//     editor, or at a polling loop once its idle passes change nothing more;
//   - one input per poll (`runPollByPoll`): each time the program polls, it gets the next input
//     of the script (a key, or nothing for an empty poll), and `onPoll` sees the screen as the
//     poll found it; the run stops (status 3) at the first poll after the script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "console/picture_files.h"
#include "platform/common/key_script.h"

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

// One input of a poll-by-poll script: a key, the break key, or nothing (an empty poll).
using PollInput = std::optional<TypedInput>;

class TestRun {
  public:
    explicit TestRun(SessionBody body, std::unique_ptr<PictureFiles> pictures = noPictureFiles(),
                     int foundAdapterMode = 3)
        : session(std::move(pictures), std::move(body), foundAdapterMode) {}

    // The whole program.
    explicit TestRun(std::unique_ptr<PictureFiles> pictures, int foundAdapterMode = 3)
        : session(std::move(pictures), foundAdapterMode) {}

    // ---- Typed ahead ---------------------------------------------------------------------------
    void type(std::string_view text) {
        for (char c : text) session.pushKey({static_cast<std::uint8_t>(c), 0});
    }
    void typeExtended(std::uint8_t scanCode) { session.pushKey({0, scanCode}); }
    void pressBreak() { session.pushBreak(); }
    void typeScript(std::string_view script) {
        const KeyScriptParse parse = parseKeyScript(script);
        ASSERT_TRUE(parse.error.empty()) << parse.error << " in " << script;
        for (const TypedInput& input : parse.events) session.push(input);
    }

    // Runs until the end, or until the program waits with nothing left to give it.
    RunOutcome run() {
        for (;;) {
            const Advance wait = session.advance();
            if (const std::optional<RunOutcome> end = handled(wait)) return *end;
            if (!atKeyWait(wait) || session.queuedInputs() > 0) continue;
            const bool stuck = wait.waitingFor == SessionWait::keyAtLineEditor ||
                               (wait.waitingFor == SessionWait::keyAtProgramPoll && wait.settled);
            if (stuck) return stop();
        }
    }

    // ---- One input per poll --------------------------------------------------------------------
    RunOutcome runPollByPoll(
        std::deque<PollInput> script,
        const std::function<void(const ConsoleState&, SessionWait)>& onPoll = nullptr) {
        for (;;) {
            const Advance wait = session.advance();
            if (const std::optional<RunOutcome> end = handled(wait)) return *end;
            if (!atKeyWait(wait)) continue;
            if (onPoll) onPoll(session.screen(), wait.waitingFor);
            if (script.empty()) return stop();
            if (script.front()) session.push(*script.front());
            script.pop_front();
        }
    }

    Session session;
    std::vector<ToneHeard> tones;
    int closingPauses = 0;
    std::function<void(const ConsoleState&)> onClosingPause;

  private:
    // Notes a tone or a closing pause (the program goes on); the outcome once the run has ended.
    std::optional<RunOutcome> handled(const Advance& wait) {
        switch (wait.waitingFor) {
            case SessionWait::ended:
                return session.outcome();
            case SessionWait::tone:
                tones.push_back({wait.toneFrequencyHz, wait.toneDurationMs});
                break;
            case SessionWait::closingPause:
                ++closingPauses;
                if (onClosingPause) onClosingPause(session.screen());
                break;
            case SessionWait::stepEntered:
            case SessionWait::keyAtProgramPoll:
            case SessionWait::keyAtLineEditor:
                break;
        }
        return std::nullopt;
    }

    static bool atKeyWait(const Advance& wait) {
        return wait.waitingFor == SessionWait::keyAtProgramPoll ||
               wait.waitingFor == SessionWait::keyAtLineEditor;
    }

    RunOutcome stop() {
        session.stop();
        return {EndKind::stopped, 3, ""};
    }
};

// Inputs for `runPollByPoll`.
inline PollInput key(char c) {
    return TypedInput{
        TypedKind::key, {static_cast<std::uint8_t>(c), 0}
    };
}
inline PollInput extendedKey(std::uint8_t scanCode) {
    return TypedInput{
        TypedKind::key, {0, scanCode}
    };
}
inline PollInput emptyPoll() {
    return std::nullopt;
}

}  // namespace dishaim::testing
