// The headless runner and the ends of a run: when a used-up key script stops the run, what the
// error report and the break leave on the screen, and the exit statuses.
#include <gtest/gtest.h>

#include <regex>

#include "console/errors.h"
#include "console/keyboard.h"
#include "console/line_input.h"
#include "console/screen_text.h"
#include "console/text_output.h"
#include "platform/headless/headless_platform.h"

namespace dishaim {
namespace {

TEST(HeadlessRun, AUsedUpScriptStopsAtTheSecondEmptyPollInARow) {
    HeadlessRun run("ab", {});
    int keys = 0;
    int emptyPolls = 0;
    const RunOutcome outcome = run.run([&](Console& console, ProgramState&) {
        for (;;) {
            if (pollKey(console).empty()) {
                ++emptyPolls;
            } else {
                ++keys;
            }
        }
    });
    EXPECT_EQ(outcome.kind, EndKind::stopped);
    EXPECT_EQ(outcome.exitStatus, kExitScriptEnded);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(emptyPolls, 1);  // one idle pass still runs
}

TEST(HeadlessRun, TheLineEditorsWaitStopsAtOnce) {
    HeadlessRun run("12", {});
    const RunOutcome outcome =
        run.run([](Console& console, ProgramState&) { inputNumber(console, ""); });
    EXPECT_EQ(outcome.exitStatus, kExitScriptEnded);
    EXPECT_EQ(screenTextRows(run.console.state)[0], "? 12");
}

TEST(HeadlessRun, ABreakWhileALineIsTypedEndsWithBreakAndStatus130) {
    HeadlessRun run("12<break>3", {});
    const RunOutcome outcome = run.run([](Console& console, ProgramState&) {
        writeText(console, "DEGREES");
        inputNumber(console, "");
    });
    EXPECT_EQ(outcome.kind, EndKind::userBreak);
    EXPECT_EQ(outcome.exitStatus, kExitBreak);
    const auto rows = screenTextRows(run.console.state);
    EXPECT_EQ(rows[0], "DEGREES? 12");
    EXPECT_EQ(rows[1], "*Break*");
    EXPECT_EQ(run.console.state.cursorRow, 3);
    EXPECT_EQ(run.console.state.cursorColumn, 1);
}

TEST(HeadlessRun, ABreakWhileKeysArePolledIsJustTheKeyOfCode3) {
    HeadlessRun run("a<break>b", {});
    std::string keys;
    const RunOutcome outcome = run.run([&](Console& console, ProgramState&) {
        for (int i = 0; i < 3; ++i) keys += waitForKey(console);
    });
    EXPECT_EQ(outcome.kind, EndKind::stopped);
    EXPECT_EQ(keys, std::string("a\x03"
                                "b"));
}

TEST(HeadlessRun, ARunTimeErrorReportStandsOnItsOwnRowWithAnEmptyRowBelow) {
    for (const bool graphics : {false, true}) {
        HeadlessRun run("", {});
        const RunOutcome outcome = run.run([&](Console& console, ProgramState&) {
            if (graphics) setDisplayMode(console, 2, 1);
            writeText(console, "SOME TEXT");
            moveCursor(console, 30, 1);  // out of range
        });
        EXPECT_EQ(outcome.kind, EndKind::runTimeError) << "graphics=" << graphics;
        EXPECT_EQ(outcome.exitStatus, kExitRunTimeError);
        EXPECT_TRUE(std::regex_match(outcome.report, std::regex("Illegal function call at address "
                                                                "[0-9A-F]{4}:[0-9A-F]{4}")))
            << outcome.report;
        const auto rows = screenTextRows(run.console.state);
        EXPECT_EQ(rows[0], "SOME TEXT") << "graphics=" << graphics;
        EXPECT_EQ(rows[1], outcome.report) << "graphics=" << graphics;
        EXPECT_EQ(rows[2], "");
        EXPECT_EQ(run.console.state.cursorRow, 4);
        EXPECT_EQ(run.console.state.displayMode,
                  graphics ? DisplayMode::graphics : DisplayMode::text);
    }
}

TEST(HeadlessRun, TheOrderlyEndReturnsToTheStartTextModeCleared) {
    HeadlessRun run("", {});
    const RunOutcome outcome = run.run([](Console& console, ProgramState&) {
        setDisplayMode(console, 2, 1);
        writeText(console, "LOGO");
        endProgram();
    });
    EXPECT_EQ(outcome.kind, EndKind::orderly);
    EXPECT_EQ(outcome.exitStatus, kExitOrderly);
    EXPECT_EQ(run.console.state.displayMode, DisplayMode::text);
    EXPECT_EQ(run.console.state.adapterMode, run.console.state.startAdapterMode);
    EXPECT_EQ(screenText(run.console.state), std::string(25, '\n'));
    EXPECT_EQ(run.console.state.cursorRow, 1);
    EXPECT_EQ(run.console.state.cursorColumn, 1);
}

TEST(HeadlessRun, ABadKeyScriptIsRefused) {
    EXPECT_THROW(HeadlessRun("<bogus>", {}), std::invalid_argument);
}

}  // namespace
}  // namespace dishaim
