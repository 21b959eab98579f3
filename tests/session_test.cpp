// The session: the host pushes keys in and advances the program to its next wait, which it is
// told; every end comes back as an outcome; a stopped or dropped run lets go of what it held.
#include "app/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_cycle.h"
#include "console/errors.h"
#include "console/graphics.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/line_editor.h"
#include "console/screen_text.h"
#include "console/text_output.h"
#include "location/map_navigation.h"
#include "support/fault_picture_files.h"
#include "support/picture_fixtures.h"
#include "support/screen_rows.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::TestRun;

// The six pictures in memory, all blank: the map a whole screen, the others one byte.
std::unique_ptr<testing::MemoryPictureFiles> blankPictures() {
    auto files = std::make_unique<testing::MemoryPictureFiles>();
    for (const char* name : testing::kPictureNames) {
        const std::size_t bytes = std::string(name) == "USA.OVL" ? 16384 : 1;
        files->put(name, testing::imageFileBytes(testing::image(std::vector<std::uint8_t>(bytes))));
    }
    return files;
}

// Whether two screens look the same: contents, text cursor, the ring noted for a live display.
bool sameScreen(const ConsoleState& a, const ConsoleState& b) {
    return a.displayMode == b.displayMode && a.cells == b.cells &&
           a.displayMemory == b.displayMemory && a.cursorRow == b.cursorRow &&
           a.cursorColumn == b.cursorColumn && a.hardwareCursorVisible == b.hardwareCursorVisible &&
           a.hardwareCursorShape == b.hardwareCursorShape && a.passSprite == b.passSprite;
}

// The display-memory byte of the top pixel row of a character cell on the top text row.
std::uint8_t topPixelsOfCell(const ConsoleState& state, int column) {
    return state.displayMemory[static_cast<std::size_t>(pixelByteOffset(8 * (column - 1), 0))];
}

TEST(Session, APollAndTheLineEditorSayWhatTheyWaitFor) {
    TestRun run([](Console& console, ProgramState& state) -> Task<> {
        state.cursor.lastKey = co_await pollKey(console);
        writeText(console, "? ");
        state.satellite.satSide = co_await editLine(console);
    });
    Session& session = run.session;
    EXPECT_EQ(session.advance().kind, WaitKind::keyAtProgramPoll);
    EXPECT_FALSE(session.ended());
    session.pushKey({'x', 0});
    EXPECT_EQ(session.advance().kind, WaitKind::keyAtLineEditor);
    EXPECT_EQ(session.program().cursor().lastKey, "x");
    // The host sees the editor's cursor at the edit position; going on without a key there
    // changes nothing.
    const ConsoleState atTheEditor = session.screen();
    EXPECT_TRUE(atTheEditor.hardwareCursorVisible);
    EXPECT_EQ(atTheEditor.cursorColumn, 3);
    EXPECT_EQ(session.advance().kind, WaitKind::keyAtLineEditor);
    EXPECT_TRUE(sameScreen(session.screen(), atTheEditor));
    session.pushKey({'W', 0});
    session.pushKey({'\r', 0});
    EXPECT_EQ(session.advance().kind, WaitKind::ended);
    EXPECT_TRUE(session.ended());
    EXPECT_EQ(session.program().satellite().satSide, "W");
    EXPECT_EQ(session.outcome().kind, EndKind::orderly);
    EXPECT_FALSE(session.screen().hardwareCursorVisible);
}

TEST(Session, KeysTypedAheadRunWithoutWaiting) {
    // A step: three polls, then a line.
    std::vector<std::string> keys;
    TestRun step([&keys](Console& console, ProgramState& state) -> Task<> {
        for (int i = 0; i < 3; ++i) keys.push_back(co_await pollKey(console));
        state.satellite.satSide = co_await editLine(console);
    });
    step.typeScript("a<up>b12<enter>");
    step.typeAhead();
    EXPECT_EQ(step.session.advance().kind, WaitKind::ended);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", std::string("\0\x48", 2), "b"}));
    EXPECT_EQ(step.session.program().satellite().satSide, "12");

    // The whole program to its orderly end: only the closing pause is waited for.
    TestRun whole(blankPictures());
    whole.typeScript("abc<enter>99<enter>W<enter>Nk");
    whole.typeAhead();
    EXPECT_EQ(whole.session.advance().kind, WaitKind::closingPause);
    EXPECT_EQ(whole.session.advance().kind, WaitKind::ended);
    EXPECT_EQ(whole.session.outcome().kind, EndKind::orderly);
    EXPECT_EQ(whole.session.program().results().continueKey, "N");
}

TEST(Session, AnIdleMarkIsOneIdlePassAtAPollAndNothingAtTheLineEditor) {
    // At a polling loop: one poll finds no key, and only one.
    std::vector<std::string> keys;
    TestRun polls([&keys](Console& console, ProgramState&) -> Task<> {
        while (keys.empty() || keys.back() != "b") keys.push_back(co_await pollKey(console));
    });
    polls.typeScript("a<idle>b");
    EXPECT_EQ(polls.run().kind, EndKind::orderly);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "", "b"}));

    // At the line editor: the same line and the same screen as without it.
    ConsoleState screens[2];
    for (int withIdle = 0; withIdle < 2; ++withIdle) {
        TestRun edit([](Console& console, ProgramState& state) -> Task<> {
            writeText(console, "? ");
            state.satellite.satSide = co_await editLine(console);
        });
        edit.typeScript(withIdle == 1 ? "a<idle>b<idle><idle>c<enter>" : "abc<enter>");
        EXPECT_EQ(edit.run().kind, EndKind::orderly) << withIdle;
        EXPECT_EQ(edit.session.program().satellite().satSide, "abc") << withIdle;
        EXPECT_TRUE(edit.tones.empty()) << withIdle;
        screens[withIdle] = edit.session.screen();
    }
    EXPECT_TRUE(sameScreen(screens[0], screens[1]));
}

TEST(Session, AnIdleMarkLetsTheMapPrintItsReadoutsBeforeEnter) {
    // clang-format off
    const struct {
        const char* script;
        int requestRow;
        bool readoutsShown;
    } cases[] = {
        {"abc<idle><enter>", 3, true},
        {"abc<enter>",       1, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        TestRun run(blankPictures());
        run.typeScript(c.script);
        EXPECT_EQ(testing::exitStatusOf(run.runHeadless()), 3) << c.script;
        const std::vector<std::string> rows = screenTextRows(run.session.screen());
        const std::size_t request = static_cast<std::size_t>(c.requestRow - 1);
        EXPECT_EQ(rows[request], "ENTER SATELLITE LONGITUDE (IF DATA IS UNKNOWN JUST TAP RETURN)")
            << c.script;
        EXPECT_EQ(rows[request + 1], "DEGREES?") << c.script;
        if (c.readoutsShown) {
            EXPECT_EQ(rows[0], std::string(14, ' ') + " 60.00") << c.script;
            EXPECT_EQ(rows[1], std::string(14, ' ') + "100.00") << c.script;
        }
    }
}

TEST(Session, SettledOnceAnIdlePassChangesNothing) {
    TestRun run(testing::afterStartUp([](Console& console, ProgramState& state) -> Task<> {
                    co_await navigateMap(console, state.cursor, state.sprites);
                }),
                blankPictures());
    Session& session = run.session;
    // The title picture's loop changes nothing from its first pass.
    session.advance();
    EXPECT_FALSE(session.settled());
    session.advance();
    EXPECT_TRUE(session.settled());
    session.pushKey({'a', 0});
    session.pushKey({'b', 0});
    session.pushKey({'c', 0});
    // The map: loaded, then a pass that prints the readouts, then passes that change nothing.
    const bool expected[] = {false, false, true, true};
    for (bool settled : expected) {
        const Wait wait = session.advance();
        EXPECT_EQ(wait.kind, WaitKind::keyAtProgramPoll);
        EXPECT_EQ(session.settled(), settled);
    }
    // After a key: the key's pass, an idle pass that draws the ring again (and prints the
    // readouts anew), then nothing more.
    for (const KeyPress key : {KeyPress{0, pc_keys::kScanDown}, KeyPress{0, pc_keys::kScanUp},
                               KeyPress{0, pc_keys::kScanUp}}) {
        session.pushKey(key);
        for (bool settled : {false, false, true}) {
            session.advance();
            EXPECT_EQ(session.settled(), settled) << int{key.scanCode};
        }
    }
    EXPECT_EQ(session.program().cursor().cursorY, 30.0f);
}

TEST(Session, APollWhosePassTookAnInputIsNotSettledEvenWhenTheScreenStaysTheSame) {
    // A loop whose passes never change the screen, whatever the key.
    TestRun run([](Console& console, ProgramState&) -> Task<> {
        writeText(console, "WAITING");
        while (co_await pollKey(console) != "q") {
        }
    });
    Session& session = run.session;
    session.advance();
    EXPECT_FALSE(session.settled()) << "the first poll";
    session.advance();
    EXPECT_TRUE(session.settled());
    const ConsoleState before = session.screen();
    for (const TypedInput input :
         {TypedInput{TypedKind::key, {'x', 0}}, TypedInput{TypedKind::idle, {}}}) {
        session.push(input);
        session.advance();
        EXPECT_TRUE(sameScreen(session.screen(), before));
        EXPECT_FALSE(session.settled()) << "the pass took an input";
        session.advance();
        EXPECT_TRUE(session.settled());
    }

    // On the map, a key that moves nothing: the interactive host goes on until the ring and the
    // readouts are back, and waits there.
    TestRun map(testing::afterStartUp([](Console& console, ProgramState& state) -> Task<> {
                    co_await navigateMap(console, state.cursor, state.sprites);
                }),
                blankPictures());
    map.type("abc");
    EXPECT_EQ(map.run().kind, EndKind::stopped);
    const ConsoleState settledMap = map.session.screen();
    ASSERT_TRUE(settledMap.passSprite.has_value());
    TestRun again(testing::afterStartUp([](Console& console, ProgramState& state) -> Task<> {
                      co_await navigateMap(console, state.cursor, state.sprites);
                  }),
                  blankPictures());
    again.typeScript("abc<idle><idle>x");
    EXPECT_EQ(again.run().kind, EndKind::stopped);
    EXPECT_TRUE(sameScreen(again.session.screen(), settledMap));
}

// A step is announced before it runs; what it computed is the program's at the next one.
TEST(Session, StepsAreAnnouncedAsTheProgramEntersThem) {
    TestRun run(blankPictures());
    run.session.announceSteps(true);
    run.typeScript("abc<enter>99<enter>W<enter>N");
    run.typeAhead();
    std::vector<ProgramStep> steps;
    std::vector<float> azimuths;
    for (Wait wait = run.session.advance(); wait.kind == WaitKind::stepEntered;
         wait = run.session.advance()) {
        steps.push_back(run.session.program().step());
        azimuths.push_back(run.session.program().results().azimuth);
    }
    EXPECT_EQ(steps, (std::vector<ProgramStep>{ProgramStep::map, ProgramStep::satellite,
                                               ProgramStep::results, ProgramStep::closing}));
    // The angles are computed before the results screen and rounded on it: shown, at the next
    // announcement.
    ASSERT_EQ(azimuths.size(), 4u);
    EXPECT_NE(azimuths[2], 178.8f);
    EXPECT_EQ(azimuths[3], 178.8f);
}

TEST(Session, TonesAndTheClosingPauseAreWaits) {
    TestRun edit([](Console& console, ProgramState&) -> Task<> { co_await editLine(console); });
    edit.typeScript("<up><enter>");
    edit.typeAhead();
    Wait wait = edit.session.advance();
    EXPECT_EQ(wait.kind, WaitKind::tone);
    EXPECT_EQ(wait.toneFrequencyHz, 1000);
    EXPECT_EQ(wait.toneDurationMs, 55);
    wait = edit.session.advance();
    EXPECT_EQ(wait.kind, WaitKind::tone);
    EXPECT_EQ(wait.toneFrequencyHz, 500);
    EXPECT_EQ(wait.toneDurationMs, 55);
    EXPECT_EQ(edit.session.advance().kind, WaitKind::ended);

    TestRun closing(
        [](Console& console, ProgramState& state) -> Task<> {
            co_await closeDown(console, state.cursor);
        },
        blankPictures());
    closing.type("k");
    closing.typeAhead();
    EXPECT_EQ(closing.session.advance().kind, WaitKind::closingPause);
    // The logo stands for the pause, after the counted loop.
    EXPECT_EQ(closing.session.screen().displayMode, DisplayMode::graphics);
    EXPECT_EQ(closing.session.program().cursor().cursorX, 4001.0f);
    EXPECT_FALSE(closing.session.ended());
    EXPECT_EQ(closing.session.advance().kind, WaitKind::ended);
    EXPECT_EQ(closing.session.outcome().kind, EndKind::orderly);
}

// Waits for a key, then ends as `end` does from a step two levels down.
Task<> endAfterAKey(Console& console, std::function<void(Console&)> end) {
    co_await pollKey(console);
    end(console);
}

TEST(Session, EveryEndComesBackAsAnOutcomeAndNothingIsThrown) {
    // clang-format off
    const struct {
        const char* what;
        std::function<void(Console&)> end;
        EndKind kind;
        int exitStatus;
        std::string reportStart;
    } cases[] = {
        {"the step comes back", [](Console&) {},
         EndKind::orderly,      0, ""},
        {"the orderly end", [](Console& console) { writeOrderlyEnd(console); },
         EndKind::orderly,      0, ""},
        {"a run-time error", [](Console&) { raiseError(ErrorCode::Overflow, testing::kTestSite); },
         EndKind::runTimeError, 1, "Overflow at address "},
        {"a failed operation of the console",
         [](Console& console) { moveCursor(console, 26, 1, testing::kTestSite); },
         EndKind::runTimeError, 1, "Illegal function call at address "},
        {"memory runs out", [](Console&) { throw std::bad_alloc(); },
         EndKind::runTimeError, 1, "Out of memory at address EB04:F1FF"},
        {"anything else thrown", [](Console&) { throw std::runtime_error("?"); },
         EndKind::runTimeError, 1, "Internal error at address 4AAC:73DD"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::function<void(Console&)> end = c.end;
        TestRun run([end](Console& console, ProgramState&) -> Task<> {
            co_await endAfterAKey(console, end);
        });
        Wait wait;
        EXPECT_NO_THROW(wait = run.session.advance()) << c.what;
        EXPECT_EQ(wait.kind, WaitKind::keyAtProgramPoll) << c.what;
        run.session.pushKey({'k', 0});
        EXPECT_NO_THROW(wait = run.session.advance()) << c.what;
        EXPECT_EQ(wait.kind, WaitKind::ended) << c.what;
        const RunOutcome& outcome = run.session.outcome();
        EXPECT_EQ(outcome.kind, c.kind) << c.what;
        EXPECT_EQ(testing::exitStatusOf(outcome), c.exitStatus) << c.what;
        EXPECT_EQ(outcome.report.rfind(c.reportStart, 0), 0u) << c.what << ": " << outcome.report;
        if (!c.reportStart.empty()) {
            EXPECT_EQ(testing::screenRow(run.session.screen(), 2), outcome.report) << c.what;
        }
        // Ended is ended: advancing or stopping again changes nothing.
        EXPECT_NO_THROW(wait = run.session.advance()) << c.what;
        EXPECT_EQ(wait.kind, WaitKind::ended) << c.what;
        run.session.stop();
        EXPECT_EQ(run.session.outcome().kind, c.kind) << c.what;
    }

    // A break while a line is typed.
    TestRun typing([](Console& console, ProgramState&) -> Task<> { co_await editLine(console); });
    typing.typeScript("12<break>");
    EXPECT_EQ(typing.run().kind, EndKind::userBreak);
    EXPECT_EQ(testing::exitStatusOf(typing.session.outcome()), 130);
    EXPECT_EQ(typing.session.outcome().report, "*Break*");
    EXPECT_EQ(testing::screenRow(typing.session.screen(), 2), "*Break*");
}

TEST(Session, StoppingOrDroppingAWaitingRunClosesItsFilesAndTakesTheCursorAway) {
    for (const bool graphics : {false, true}) {
        SCOPED_TRACE(graphics ? "graphics mode" : "text mode");
        testing::MemoryPictureFiles inner;
        inner.put("A.OVL", {253, 0, 0xB8, 0, 0, 0, 0});
        testing::CountingPictureFiles files(inner);
        // A step that holds a picture file open while the line editor waits.
        const SessionBody holdsAFile = [graphics](Console& console, ProgramState&) -> Task<> {
            const OpenResult held = console.files.open("A.OVL");
            if (graphics) testing::enterGraphicsScreen(console);
            writeText(console, "? ");
            co_await editLine(console);
        };
        {
            TestRun run(holdsAFile, testing::borrowed(files));
            EXPECT_EQ(run.session.advance().kind, WaitKind::keyAtLineEditor);
            EXPECT_EQ(files.opens(), 1);
            EXPECT_EQ(files.closes(), 0);
            const ConsoleState& screen = run.session.screen();
            if (graphics) {
                EXPECT_EQ(topPixelsOfCell(screen, 3), 0xFF) << "the editor's block cursor";
            } else {
                EXPECT_TRUE(screen.hardwareCursorVisible);
            }
            run.session.stop();
            EXPECT_TRUE(run.session.ended());
            EXPECT_EQ(run.session.outcome().kind, EndKind::stopped);
            // Nothing is left to resume: the stepper holds no coroutine, nothing waits.
            EXPECT_FALSE(run.session.console().stepper.parked());
            EXPECT_EQ(run.session.console().waiting.kind, WaitKind::ended);
            EXPECT_EQ(files.closes(), 1);
            EXPECT_EQ(topPixelsOfCell(screen, 3), 0);
            EXPECT_FALSE(screen.hardwareCursorVisible);
            EXPECT_EQ(testing::screenRow(screen, 1), "?");
            EXPECT_EQ(run.session.advance().kind, WaitKind::ended);
        }
        {
            TestRun run(holdsAFile, testing::borrowed(files));
            EXPECT_EQ(run.session.advance().kind, WaitKind::keyAtLineEditor);
            EXPECT_EQ(files.opens(), 2);
            EXPECT_EQ(files.closes(), 1);
        }
        EXPECT_EQ(files.closes(), 2) << "dropped while it waited";
    }
}

// Every step of every calculation runs from the stepper's loop, so a whole script typed ahead
// runs in one go at the same depth of the stack. (Run under the address sanitizer too, whose
// frames are larger: it must not overflow there either.)
TEST(Session, TenThousandCalculationsTypedAheadRunInOneGo) {
    constexpr int kCalculations = 10000;
    TestRun run(blankPictures());
    run.type("abc");
    for (int i = 1; i < kCalculations; ++i) run.typeScript("<enter>99<enter>W<enter>Y");
    run.typeScript("<enter>101<enter>E<enter>Nk");
    const std::size_t inputs = run.script.size();
    run.typeAhead();
    EXPECT_EQ(run.session.advance().kind, WaitKind::closingPause);
    EXPECT_EQ(run.session.console().keys.taken(), inputs);
    EXPECT_EQ(run.session.advance().kind, WaitKind::ended);
    EXPECT_EQ(run.session.outcome().kind, EndKind::orderly);
    EXPECT_EQ(run.session.program().satellite().satLongitude, 101.0f);
    EXPECT_EQ(run.session.program().satellite().satSide, "E");
}

}  // namespace
}  // namespace dishaim
