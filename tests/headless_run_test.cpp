// The headless front-end's stop rule and the ends of a run: when a used-up key script stops the
// run, what the error report and the break leave on the screen, and the exit statuses.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>

#include "console/errors.h"
#include "console/keyboard.h"
#include "console/line_input.h"
#include "console/screen_text.h"
#include "console/text_output.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::TestRun;

// A step run headless on a console without pictures, the keys of `script` typed ahead.
struct HeadlessStep {
    HeadlessStep(std::string_view script, SessionBody step) : run(std::move(step)) {
        run.typeScript(script);
        outcome = run.runHeadless();
    }
    const ConsoleState& screen() const { return run.session.screen(); }

    TestRun run;
    RunOutcome outcome;
};

TEST(HeadlessRun, AUsedUpScriptStopsAtTheSecondEmptyPollInARow) {
    int keys = 0;
    int emptyPolls = 0;
    const HeadlessStep run("ab", [&](Console& console, ProgramState&) -> Task<> {
        for (;;) {
            const std::string key = co_await pollKey(console);
            if (key.empty()) {
                ++emptyPolls;
            } else {
                ++keys;
            }
        }
    });
    const RunOutcome& outcome = run.outcome;
    EXPECT_EQ(outcome.kind, EndKind::stopped);
    EXPECT_EQ(testing::exitStatusOf(outcome), 3);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(emptyPolls, 1);  // one idle pass still runs
}

TEST(HeadlessRun, TheLineEditorsWaitStopsAtOnce) {
    const HeadlessStep run(
        "12", [](Console& console, ProgramState&) -> Task<> { co_await inputNumber(console, ""); });
    EXPECT_EQ(testing::exitStatusOf(run.outcome), 3);
    EXPECT_EQ(screenTextRows(run.screen())[0], "? 12");
}

TEST(HeadlessRun, ABreakWhileALineIsTypedEndsWithBreakAndStatus130) {
    const HeadlessStep run("12<break>3", [](Console& console, ProgramState&) -> Task<> {
        writeText(console, "DEGREES");
        co_await inputNumber(console, "");
    });
    const RunOutcome& outcome = run.outcome;
    EXPECT_EQ(outcome.kind, EndKind::userBreak);
    EXPECT_EQ(testing::exitStatusOf(outcome), 130);
    const auto rows = screenTextRows(run.screen());
    EXPECT_EQ(rows[0], "DEGREES? 12");
    EXPECT_EQ(rows[1], "*Break*");
    EXPECT_EQ(run.screen().cursorRow, 3);
    EXPECT_EQ(run.screen().cursorColumn, 1);
}

TEST(HeadlessRun, ABreakWhileKeysArePolledIsJustTheKeyOfCode3) {
    std::string keys;
    const HeadlessStep run("a<break>b", [&keys](Console& console, ProgramState&) -> Task<> {
        for (int i = 0; i < 3; ++i) keys += co_await waitForKey(console);
    });
    EXPECT_EQ(run.outcome.kind, EndKind::orderly);
    EXPECT_EQ(keys, std::string("a\x03"
                                "b"));
}

// The report always begins with a line end, so a cursor already in column 1 leaves an empty row
// above it as well.
TEST(HeadlessRun, ARunTimeErrorReportStandsOnItsOwnRowWithAnEmptyRowBelow) {
    // clang-format off
    const struct {
        bool graphics;
        const char* before;
        int reportRow;
    } cases[] = {
        {false, "SOME TEXT",   2},
        {true,  "SOME TEXT",   2},
        {false, "SOME TEXT\r", 3},
        {true,  "SOME TEXT\r", 3},
    };
    // clang-format on
    for (const auto& c : cases) {
        const bool graphics = c.graphics;
        const std::string before = c.before;
        const HeadlessStep run("", [graphics, before](Console& console, ProgramState&) -> Task<> {
            if (graphics) testing::enterGraphicsScreen(console);
            writeText(console, before);
            moveCursor(console, 30, 1, testing::kTestSite);  // out of range
            co_return;
        });
        const RunOutcome& outcome = run.outcome;
        const std::string what = std::string("graphics=") + (c.graphics ? "yes" : "no") +
                                 " cursor column " + (c.reportRow == 3 ? "1" : "10");
        EXPECT_EQ(outcome.kind, EndKind::runTimeError) << what;
        EXPECT_EQ(testing::exitStatusOf(outcome), 1) << what;
        EXPECT_TRUE(std::regex_match(outcome.report, std::regex("Illegal function call at address "
                                                                "[0-9A-F]{4}:[0-9A-F]{4}")))
            << outcome.report;
        const auto rows = screenTextRows(run.screen());
        EXPECT_EQ(rows[0], "SOME TEXT") << what;
        for (int row = 2; row < c.reportRow; ++row) EXPECT_EQ(rows[row - 1], "") << what;
        EXPECT_EQ(rows[c.reportRow - 1], outcome.report) << what;
        EXPECT_EQ(rows[c.reportRow], "") << what;
        EXPECT_EQ(run.screen().cursorRow, c.reportRow + 2) << what;
        EXPECT_EQ(run.screen().cursorColumn, 1) << what;
        EXPECT_EQ(run.screen().displayMode, c.graphics ? DisplayMode::graphics : DisplayMode::text)
            << what;
    }
}

TEST(HeadlessRun, TheOrderlyEndReturnsToTheStartTextModeCleared) {
    const HeadlessStep run("", [](Console& console, ProgramState&) -> Task<> {
        testing::enterGraphicsScreen(console);
        writeText(console, "LOGO");
        writeOrderlyEnd(console);
        co_return;
    });
    EXPECT_EQ(run.outcome.kind, EndKind::orderly);
    EXPECT_EQ(testing::exitStatusOf(run.outcome), 0);
    const ConsoleState& screen = run.screen();
    EXPECT_EQ(screen.displayMode, DisplayMode::text);
    EXPECT_EQ(screen.adapterMode, screen.startAdapterMode);
    EXPECT_EQ(screenText(screen), std::string(25, '\n'));
    EXPECT_EQ(screen.cursorRow, 1);
    EXPECT_EQ(screen.cursorColumn, 1);
}

// In the mode it started in the orderly end writes its line end and leaves the screen as it is;
// the cursor comes back in its normal shape even when the last line was typed in insert mode.
TEST(HeadlessRun, TheOrderlyEndInTheStartModeLeavesTheScreen) {
    const HeadlessStep run("ab<ins><enter>", [](Console& console, ProgramState&) -> Task<> {
        writeText(console, "ANSWER");
        co_await inputText(console, "");
        writeOrderlyEnd(console);
    });
    EXPECT_EQ(run.outcome.kind, EndKind::orderly);
    const ConsoleState& screen = run.screen();
    const auto rows = screenTextRows(screen);
    EXPECT_EQ(rows[0], "ANSWER? ab");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(screen.cursorRow, 3);
    EXPECT_EQ(screen.cursorColumn, 1);
    EXPECT_TRUE(screen.hardwareCursorVisible);
    EXPECT_EQ(screen.hardwareCursorShape, CursorShape::underline);
}

}  // namespace
}  // namespace dishaim
