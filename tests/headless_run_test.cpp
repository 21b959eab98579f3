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

// The report always begins with a line end, so a cursor already in column 1 leaves an empty row
// above it as well.
TEST(HeadlessRun, ARunTimeErrorReportStandsOnItsOwnRowWithAnEmptyRowBelow) {
    const struct {
        bool graphics;
        const char* before;
        int reportRow;
    } cases[] = {
        {false,   "SOME TEXT", 2},
        { true,   "SOME TEXT", 2},
        {false, "SOME TEXT\r", 3},
        { true, "SOME TEXT\r", 3},
    };
    for (const auto& c : cases) {
        HeadlessRun run("", {});
        const RunOutcome outcome = run.run([&](Console& console, ProgramState&) {
            if (c.graphics) setDisplayMode(console, 2, 1);
            writeText(console, c.before);
            moveCursor(console, 30, 1);  // out of range
        });
        const std::string what = std::string("graphics=") + (c.graphics ? "yes" : "no") +
                                 " cursor column " + (c.reportRow == 3 ? "1" : "10");
        EXPECT_EQ(outcome.kind, EndKind::runTimeError) << what;
        EXPECT_EQ(outcome.exitStatus, kExitRunTimeError) << what;
        EXPECT_TRUE(std::regex_match(outcome.report, std::regex("Illegal function call at address "
                                                                "[0-9A-F]{4}:[0-9A-F]{4}")))
            << outcome.report;
        const auto rows = screenTextRows(run.console.state);
        EXPECT_EQ(rows[0], "SOME TEXT") << what;
        for (int row = 2; row < c.reportRow; ++row) EXPECT_EQ(rows[row - 1], "") << what;
        EXPECT_EQ(rows[c.reportRow - 1], outcome.report) << what;
        EXPECT_EQ(rows[c.reportRow], "") << what;
        EXPECT_EQ(run.console.state.cursorRow, c.reportRow + 2) << what;
        EXPECT_EQ(run.console.state.cursorColumn, 1) << what;
        EXPECT_EQ(run.console.state.displayMode,
                  c.graphics ? DisplayMode::graphics : DisplayMode::text)
            << what;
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

// In the mode it started in the orderly end writes its line end and leaves the screen as it is;
// the cursor comes back in its normal shape even when the last line was typed in insert mode.
TEST(HeadlessRun, TheOrderlyEndInTheStartModeLeavesTheScreen) {
    HeadlessRun run("ab<ins><enter>", {});
    const RunOutcome outcome = run.run([](Console& console, ProgramState&) {
        writeText(console, "ANSWER");
        inputText(console, "");
        endProgram();
    });
    EXPECT_EQ(outcome.kind, EndKind::orderly);
    const auto rows = screenTextRows(run.console.state);
    EXPECT_EQ(rows[0], "ANSWER? ab");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(run.console.state.cursorRow, 3);
    EXPECT_EQ(run.console.state.cursorColumn, 1);
    EXPECT_TRUE(run.console.state.hardwareCursorVisible);
    EXPECT_EQ(run.console.state.hardwareCursorShape, CursorShape::underline);
}

TEST(HeadlessRun, ABadKeyScriptIsRefused) {
    EXPECT_THROW(HeadlessRun("<bogus>", {}), std::invalid_argument);
}

}  // namespace
}  // namespace dishaim
