// The exit status of every way a run can end, as one table: the program's own ends, the host's,
// and each of them again with a dump or standard output that could not be written.
#include "platform/run/exit_status.h"

#include <gtest/gtest.h>

#include <csignal>

namespace dishaim {
namespace {

TEST(ExitStatus, EveryEndGivesItsStatusAndALostWriteFailsOnlyWhatWouldNotFail) {
    // clang-format off
    const struct {
        const char* end;
        RunFacts facts;
        int status;
        int statusWhenAWriteFailed;
    } cases[] = {
        {"the orderly end",                 programEnded(EndKind::orderly),      0,   1},
        {"an error report",                 programEnded(EndKind::runTimeError), 1,   1},
        {"a break",                         programEnded(EndKind::userBreak),    130, 130},
        {"a key script used up",            hostEnded(RunEnd::scriptUsedUp),     3,   1},
        {"the window closed, or the terminal's input ended",
                                            hostEnded(RunEnd::userClosed),       0,   1},
        {"the display lost",                hostEnded(RunEnd::displayLost),      1,   1},
        {"SIGTERM",                         stoppedBySignal(SIGTERM),                   143, 143},
        {"SIGINT",                          stoppedBySignal(SIGINT),                    130, 130},
        {"SIGHUP",                          stoppedBySignal(SIGHUP),                    129, 129},
        {"a bad command line",              hostEnded(RunEnd::badCommandLine),   2,   2},
        {"no display and no terminal",      hostEnded(RunEnd::noScreen),         2,   2},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(exitStatus(c.facts), c.status) << c.end;
        EXPECT_EQ(exitStatus(withWriteFailed(c.facts)), c.statusWhenAWriteFailed) << c.end;
    }
}

}  // namespace
}  // namespace dishaim
