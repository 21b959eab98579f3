// The drive policy every host follows: what comes after each wait, from the wait, whether the
// session has settled and what the host's queue holds.
#include "platform/run/drive_policy.h"

#include <gtest/gtest.h>

namespace dishaim {
namespace {

constexpr HostKind kPerson = HostKind::interactive;
constexpr HostKind kScript = HostKind::scripted;
constexpr Wait kEnded{WaitKind::ended};
constexpr Wait kTone{WaitKind::tone, 1000, 55};
constexpr Wait kPause{WaitKind::closingPause};
constexpr Wait kStep{WaitKind::stepEntered};
constexpr Wait kPoll{WaitKind::keyAtProgramPoll};
// Differs from the poll in one respect the table shows: with nothing queued or held and the
// session unsettled, an interactive host is asked for input here, while at a poll it advances.
constexpr Wait kEditor{WaitKind::keyAtLineEditor};

// The rows pin an order of precedence. An ended run, a tone, the closing pause and an entered step
// each decide the move whatever is queued or held; only the two key waits look at the queue, then
// at the host's held input, and ask the user last.
TEST(DrivePolicy, TheNextMoveForEveryWaitAndQueue) {
    using enum NextMove;
    // clang-format off
    const struct {
        const char* what;
        Wait wait;
        // Decides only an interactive host's poll with nothing queued or held: false gives
        // advance, true gives askUser.
        bool settled;
        // The session's inputs go before the host's held one, which keeps typing order: {1, true}
        // at a poll advances, and only {0, true} gives handInput.
        HostQueue queue;  // inputs queued in the session, whether the host holds one
        // Changes the move in one case, an unsettled poll with {0, false}: kPerson advances,
        // kScript gets askUser.
        HostKind host;
        NextMove next;
    } cases[] = {
        {"the run has ended",               kEnded,  false, {0, false}, kPerson, finish},
        {"ended, keys left over",           kEnded,  false, {3, true},  kScript, finish},
        {"a tone",                          kTone,   false, {0, false}, kPerson, soundTone},
        {"a tone, keys typed ahead",        kTone,   false, {2, false}, kScript, soundTone},
        {"the closing pause",               kPause,  false, {0, false}, kPerson, holdPause},
        {"the pause, keys typed meanwhile", kPause,  false, {1, false}, kPerson, holdPause},
        {"a step entered",                  kStep,   false, {0, false}, kPerson, advance},
        {"a step entered, scripted",        kStep,   false, {0, true},  kScript, advance},
        {"a poll, keys typed ahead",        kPoll,   true,  {1, false}, kPerson, advance},
        {"a poll, typed ahead go first",    kPoll,   false, {1, true},  kScript, advance},
        {"a poll, the host holds one",      kPoll,   true,  {0, true},  kPerson, handInput},
        {"a poll, held, scripted",          kPoll,   false, {0, true},  kScript, handInput},
        {"a poll still changing",           kPoll,   false, {0, false}, kPerson, advance},
        {"a poll still changing, scripted", kPoll,   false, {0, false}, kScript, askUser},
        {"a settled poll",                  kPoll,   true,  {0, false}, kPerson, askUser},
        {"a settled poll, scripted",        kPoll,   true,  {0, false}, kScript, askUser},
        {"the editor, keys typed ahead",    kEditor, false, {4, false}, kPerson, advance},
        {"the editor, the host holds one",  kEditor, false, {0, true},  kScript, handInput},
        {"the editor, nothing to give",     kEditor, false, {0, false}, kPerson, askUser},
        {"the editor, nothing, scripted",   kEditor, false, {0, false}, kScript, askUser},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A mismatch doesn't stop the loop, so one run reports every failing row by its
        // description.
        EXPECT_EQ(nextMove(c.wait, c.settled, c.queue, c.host), c.next) << c.what;
    }
}

}  // namespace
}  // namespace dishaim
