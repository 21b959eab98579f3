#include "console/keyboard.h"

#include <gtest/gtest.h>

#include "support/recording_platform.h"

namespace dishaim {
namespace {

using testing::TestConsole;

TEST(PollKey, GivesKeyStringsInTypingOrder) {
    TestConsole t;
    EXPECT_EQ(pollKey(t.console), "");
    t.platform.type("H");
    t.platform.typeExtended(72);
    t.platform.type("\r");
    t.platform.typeExtended(59);
    EXPECT_EQ(pollKey(t.console), "H");
    EXPECT_EQ(pollKey(t.console), std::string("\0\x48", 2));
    EXPECT_EQ(pollKey(t.console), "\r");
    EXPECT_EQ(pollKey(t.console), std::string("\0\x3b", 2));
    EXPECT_EQ(pollKey(t.console), "");
}

TEST(PollKey, EmptyPollConsumesNothing) {
    TestConsole t;
    EXPECT_EQ(pollKey(t.console), "");
    EXPECT_EQ(pollKey(t.console), "");
    t.platform.type("a");
    EXPECT_EQ(pollKey(t.console), "a");
}

TEST(PollKey, BreakComesFirstAsCode3AndOnlyOnce) {
    TestConsole t;
    t.platform.type("x");
    t.platform.breakPending = true;
    EXPECT_EQ(pollKey(t.console), "\x03");
    EXPECT_FALSE(t.console.state.pendingBreak);
    EXPECT_EQ(pollKey(t.console), "x");
    EXPECT_EQ(pollKey(t.console), "");

    // A break noted before (the flag of the console) is taken the same way.
    t.console.state.pendingBreak = true;
    EXPECT_EQ(pollKey(t.console), "\x03");
    EXPECT_EQ(pollKey(t.console), "");
}

TEST(WaitForKey, PollsUntilAKeyAndConsumesIt) {
    TestConsole t;
    t.platform.typeExtended(80);
    t.platform.type("y");
    EXPECT_EQ(waitForKey(t.console), std::string("\0\x50", 2));
    EXPECT_EQ(waitForKey(t.console), "y");
    EXPECT_TRUE(t.platform.keys.empty());
}

}  // namespace
}  // namespace dishaim
