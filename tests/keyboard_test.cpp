/*
 * Runs small coroutine bodies against a scripted console session and compares the key strings they
 * collect. The PollKey tests share one body that polls a fixed number of times, while the
 * WaitForKey test brings its own. Keys are queued either between advances of the session or ahead
 * of a complete run, so both waiting and typed-ahead input are covered.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::TestRun;

// A step that polls `count` times and notes each key string in `answers`.
SessionBody polls(int count, std::vector<std::string>& answers) {
    // The vector is captured by reference, so it must outlive the run that executes this body.
    return [count, &answers](Console& console, ProgramState&) -> Task<> {
        for (int i = 0; i < count; ++i) answers.push_back(co_await pollKey(console));
    };
}

TEST(PollKey, GivesKeyStringsInTypingOrder) {
    std::vector<std::string> answers;
    TestRun run(polls(6, answers));
    Session& session = run.session;
    // Nothing typed: the first poll waits, and finds nothing when the host goes on without a key.
    EXPECT_EQ(session.advance().kind, WaitKind::keyAtProgramPoll);
    EXPECT_EQ(session.advance().kind, WaitKind::keyAtProgramPoll);
    session.pushKey({'H', 0});
    session.pushKey({0, pc_keys::kScanUp});
    session.pushKey({'\r', 0});
    session.pushKey({0, pc_keys::kScanF1});
    // This one advance answers polls two to five from the four queued keys, then stops at the
    // sixth, which finds the queue empty.
    EXPECT_EQ(session.advance().kind, WaitKind::keyAtProgramPoll);
    EXPECT_EQ(session.advance().kind, WaitKind::ended);
    // Extended keys need the explicit length 2, because a plain literal would end at its leading
    // zero byte and compare as empty.
    EXPECT_EQ(answers, (std::vector<std::string>{"", "H", std::string("\0\x48", 2), "\r",
                                                 std::string("\0\x3b", 2), ""}));
}

TEST(PollKey, EmptyPollConsumesNothing) {
    std::vector<std::string> answers;
    TestRun run(polls(3, answers));
    Session& session = run.session;
    session.advance();
    session.advance();
    session.advance();
    // The third poll is already waiting here, so it receives this key.
    session.pushKey({'a', 0});
    EXPECT_EQ(session.advance().kind, WaitKind::ended);
    EXPECT_EQ(answers, (std::vector<std::string>{"", "", "a"}));
}

TEST(PollKey, TheBreakComesAtItsPlaceAsCode3AndOnlyOnce) {
    std::vector<std::string> answers;
    TestRun run(polls(5, answers));
    run.type("x");
    run.pressBreak();
    run.type("y");
    run.pressBreak();
    // Typed ahead, the break waits behind the key typed before it.
    EXPECT_EQ(run.run().kind, EndKind::orderly);
    EXPECT_EQ(answers, (std::vector<std::string>{"x", "\x03", "y", "\x03", ""}));
}

TEST(WaitForKey, PollsUntilAKeyAndConsumesIt) {
    std::vector<std::string> keys;
    TestRun run([&keys](Console& console, ProgramState&) -> Task<> {
        keys.push_back(co_await waitForKey(console));
        keys.push_back(co_await waitForKey(console));
    });
    run.idle(2);
    run.typeExtended(pc_keys::kScanDown);
    run.type("y");
    run.type("z");
    EXPECT_EQ(run.run().kind, EndKind::orderly);
    EXPECT_EQ(keys, (std::vector<std::string>{std::string("\0\x50", 2), "y"}));
    // Three keys were typed and two taken, so "z" must remain queued.
    EXPECT_EQ(run.session.queuedInputs(), 1u);
}

}  // namespace
}  // namespace dishaim
