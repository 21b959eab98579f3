/*
 * Runs the results step on a test console with its keys typed ahead, then checks the rows, the
 * cursor, the stored figures and the yes or no it returns. The usual path is computed(), which
 * prepares a station and works out the angles, then Shown, which copies that state into a TestRun,
 * readies the console through `before` and awaits showResults. Shown does all of this in its
 * constructor, so a test has just the finished screen and program state to read. Tests that need
 * to count polls, or that expect a run-time error, drive a TestRun themselves.
 */
#include "lookangles/results_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/text_output.h"
#include "lookangles/look_angles.h"
#include "satellite/satellite_entry.h"
#include "support/screen_rows.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::rowText;
using testing::TestRun;

// A row's label in columns 1-28 (padded with spaces by the print zone) and what stands from
// column 29 on, where every number has its sign position.
struct Row {
    const char* label;
    // A null here marks a row whose label is its whole text; such a row is compared as it stands,
    // without padding. A positive number begins with a space and a negative one with its minus
    // sign, as in " 21.9" and "-35.3", so the first digit falls in column 30 either way.
    const char* fromColumn29;
};

// The resize pads a short label and would cut a longer one to 28 characters. "E.S. LATITUDE " has
// 14, so 14 spaces follow and " 60 N" starts in column 29. The second part must not be null, since
// it is appended as a C string.
std::string expectedRow(const Row& row) {
    std::string text = row.label;
    text.resize(28, ' ');
    return text + row.fromColumn29;
}

// The station prepared from the map's readouts, as the cycle does.
ProgramState stationAt(float latitude, float longitude) {
    // The readouts go into the cursor first because prepareStation takes its input from there; a
    // later change to the cursor would not be reflected in the station.
    ProgramState state;
    state.cursor.latitude = latitude;
    state.cursor.longitude = longitude;
    prepareStation(state.station, state.cursor);
    return state;
}

// The computation as the cycle runs it, from the map's readouts and the two answers.
ProgramState computed(float latitude, float longitude, float satLongitude, const char* side) {
    // The angles depend on both the station and the satellite, so both are filled before the call.
    // The side goes in exactly as given, with no check or change of case, which lets the cases try
    // words and an empty answer.
    ProgramState state = stationAt(latitude, longitude);
    state.satellite.satLongitude = satLongitude;
    state.satellite.satSide = side;
    computeLookAngles(state.results, state.station, state.satellite);
    return state;
}

// The results of `computedState` shown, and the question answered by the keys typed ahead.
struct Shown {
    // `before` leaves the console as the step before does (the graphics mode on, coming from the
    // map), and may ask for the satellite.
    Shown(ProgramState computedState, const std::function<void(TestRun&)>& typeKeys,
          std::function<Task<>(Console&, ProgramState&)> before = comingFromTheMap)
        : run([this, computedState, before](Console& console, ProgramState& state) -> Task<> {
              // The body writes `another` through `this`, and it runs while the constructor is
              // still at work. The state is assigned before `before` is awaited, so that step may
              // still change it, for instance by asking for the satellite.
              state = computedState;
              co_await before(console, state);
              another =
                  co_await showResults(console, state.results, state.station, state.satellite);
          }) {
        // The keys have to be queued before the run starts, because nothing adds to them while it
        // is under way.
        typeKeys(run);
        outcome = run.run();
    }
    // The view is used just during construction, when the keys are queued and the run completes,
    // so it need not outlive this call.
    Shown(ProgramState computedState, std::string_view keys)
        : Shown(std::move(computedState), [keys](TestRun& r) { r.type(keys); }) {}

    // The co_return makes this a coroutine even though it awaits nothing; without it the function
    // would be a plain one that lacks its Task to return.
    static Task<> comingFromTheMap(Console& console, ProgramState&) {
        testing::enterGraphicsScreen(console);
        co_return;
    }
    static Task<> inTheStartTextMode(Console&, ProgramState&) { co_return; }

    const ConsoleState& screen() const { return run.session.screen(); }
    ProgramView state() const { return run.session.program(); }

    // Stays false if the run ends before showResults returns, so false alone does not show that
    // the question was answered. The worked example therefore checks the outcome's kind as well.
    bool another = false;
    TestRun run;
    RunOutcome outcome;
};

// The satellite at 99 W is one degree east of the station at 100 W, so the azimuth falls just
// short of due south: tan 1° / sin 60° is about 0.0202, an angle of 1.15°, and 180 - 1.15 rounds
// to 178.8.
TEST(ResultsReport, WorkedExampleColumnByColumn) {
    const Shown shown(computed(60.0f, 100.0f, 99.0f, "W"), "N");
    EXPECT_FALSE(shown.another);
    EXPECT_EQ(shown.outcome.kind, EndKind::orderly);
    const ConsoleState& screen = shown.screen();
    const LookAngleResults& results = shown.state().results();

    // The console was left in graphics mode by the default `before`, so text mode here shows that
    // the results step made the switch.
    EXPECT_EQ(screen.displayMode, DisplayMode::text);
    EXPECT_EQ(screen.adapterMode, 2);
    // clang-format off
    const Row rows[] = {
        {"E.S. LATITUDE ",            " 60 N"},
        {"E.S. LONGITUDE",            " 100 W"},
        {"SAT. LONGITUDE",            " 99 W"},
        {"AZMUTH EQUALS   ",          " 178.8"},
        {"ELEVATION EQUALS",          " 21.9"},
        {"CALCULATE ANOTHER (Y/N) ?", ""},
    };
    // clang-format on
    for (int i = 0; i < 6; ++i) {
        // The question has nothing at column 29, and passing it through expectedRow would pad its
        // 25 characters to 28 and spoil the comparison.
        const std::string expected = i == 5 ? rows[i].label : expectedRow(rows[i]);
        EXPECT_EQ(rowText(screen, i + 1), expected) << "row " << i + 1;
    }
    for (int row = 7; row <= 25; ++row) EXPECT_EQ(rowText(screen, row), "") << "row " << row;
    // The number's trailing space is written: column 35 of row 4 is part of the item.
    EXPECT_EQ(screen.cells[3][34].code, ' ');
    // The question ends in column 25 and the cursor waits right behind it; an echoed N would have
    // moved it on.
    EXPECT_EQ(screen.cursorRow, 6);
    EXPECT_EQ(screen.cursorColumn, 26);
    EXPECT_EQ(results.decimalPlaces, 1.0f);
    // The stored figures are themselves rounded to one decimal, not just their printed form, so
    // they can be compared exactly with float literals.
    EXPECT_EQ(results.azimuth, 178.8f);
    EXPECT_EQ(results.elevation, 21.9f);
    EXPECT_EQ(results.continueKey, "N");
}

// A side of W or w counts as west, and the others tried here, the empty one included, give the
// eastern figures. In the two long cases the side starts in column 33, after " 99 ", which leaves
// 48 columns up to column 80. A side that just fits fills the row, and an empty row follows it;
// one character more moves the whole side to row 4.
TEST(ResultsReport, RowsForOtherSatellitesAndStations) {
    struct Case {
        const char* name;
        float latitude;
        float longitude;
        float satLongitude;
        const char* side;
        std::vector<Row> rows;        // rows 1 onwards
        // False for the case that lists just the two station rows: the row after them is then the
        // satellite's, not the question's.
        bool questionFollows = true;  // the question stands on the row after them
    };
    // The limit lies at 10 as displayed: 9.8 brings the warning and 10 does not. A satellite below
    // the horizon brings it too. At 48 characters the text runs past column 28, so its rows carry
    // a null second part.
    const char* warning = "WARNING THIS IS NOT AN ACCEPTABLE TRANSMIT ANGLE";
    // clang-format off
    const Case cases[] = {
        {"151 W, warning",
         60.0f, 100.0f, 151.0f, "W",
         {{"E.S. LATITUDE ",   " 60 N"},
          {"E.S. LONGITUDE",   " 100 W"},
          {"SAT. LONGITUDE",   " 151 W"},
          {"AZMUTH EQUALS   ", " 235"},
          {"ELEVATION EQUALS", " 9.8"},
          {warning,            nullptr}}},
        {"150.5 W, 10 without a warning",
         60.0f, 100.0f, 150.5f, "W",
         {{"E.S. LATITUDE ",   " 60 N"},
          {"E.S. LONGITUDE",   " 100 W"},
          {"SAT. LONGITUDE",   " 150.5 W"},
          {"AZMUTH EQUALS   ", " 234.5"},
          {"ELEVATION EQUALS", " 10"}}},
        {"99 E below the horizon",
         60.0f, 100.0f, 99.0f, "E",
         {{"E.S. LATITUDE ",   " 60 N"},
          {"E.S. LONGITUDE",   " 100 W"},
          {"SAT. LONGITUDE",   " 99 E"},
          {"AZMUTH EQUALS   ", " 158.3"},
          {"ELEVATION EQUALS", "-35.3"},
          {warning,            nullptr}}},
        {"lower-case side",
         60.0f, 100.0f, 99.0f, "w",
         {{"E.S. LATITUDE ",   " 60 N"},
          {"E.S. LONGITUDE",   " 100 W"},
          {"SAT. LONGITUDE",   " 99 w"},
          {"AZMUTH EQUALS   ", " 178.8"},
          {"ELEVATION EQUALS", " 21.9"}}},
        {"a word as side",
         60.0f, 100.0f, 99.0f, "EAST",
         {{"E.S. LATITUDE ",   " 60 N"},
          {"E.S. LONGITUDE",   " 100 W"},
          {"SAT. LONGITUDE",   " 99 EAST"},
          {"AZMUTH EQUALS   ", " 158.3"},
          {"ELEVATION EQUALS", "-35.3"},
          {warning,            nullptr}}},
        {"empty side",
         60.0f, 100.0f, 99.0f, "",
         {{"E.S. LATITUDE ",   " 60 N"},
          {"E.S. LONGITUDE",   " 100 W"},
          {"SAT. LONGITUDE",   " 99"},
          {"AZMUTH EQUALS   ", " 158.3"},
          {"ELEVATION EQUALS", "-35.3"},
          {warning,            nullptr}}},
        {"one step down and one left of the start",
         60.0f - 0.2702703f, 100.0f + 0.1408451f, 99.0f, "W",
         {{"E.S. LATITUDE ", " 59.72973 N"},
          {"E.S. LONGITUDE", " 100.1408 W"}}, false},
        {"a side answer that fills row 3 exactly",
         60.0f, 100.0f, 99.0f, "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE",
         {{"E.S. LATITUDE ",   " 60 N"},
          {"E.S. LONGITUDE",   " 100 W"},
          {"SAT. LONGITUDE",   " 99 EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE"},
          {"",                 nullptr},
          {"AZMUTH EQUALS   ", " 158.3"},
          {"ELEVATION EQUALS", "-35.3"},
          {warning,            nullptr}}},
        {"a side answer too long for row 3",
         60.0f, 100.0f, 99.0f, "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE",
         {{"E.S. LATITUDE ",                                    " 60 N"},
          {"E.S. LONGITUDE",                                    " 100 W"},
          {"SAT. LONGITUDE",                                    " 99"},
          {"EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE", nullptr},
          {"AZMUTH EQUALS   ",                                  " 158.3"},
          {"ELEVATION EQUALS",                                  "-35.3"},
          {warning,                                             nullptr}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Shown shown(computed(c.latitude, c.longitude, c.satLongitude, c.side), "n");
        EXPECT_FALSE(shown.another) << c.name;

        const ConsoleState& s = shown.screen();
        int row = 1;
        for (const Row& expected : c.rows) {
            const std::string text = expected.fromColumn29 ? expectedRow(expected) : expected.label;
            EXPECT_EQ(rowText(s, row), text) << c.name << ", row " << row;
            ++row;
        }
        if (!c.questionFollows) continue;
        // After the loop `row` is one past the last listed row, so the question is looked for on
        // row 6, 7 or 8 depending on the warning and on how the side wrapped.
        EXPECT_EQ(rowText(s, row), "CALCULATE ANOTHER (Y/N) ?") << c.name;
        EXPECT_EQ(s.cursorRow, row) << c.name;
        EXPECT_EQ(s.cursorColumn, 26) << c.name;
    }
}

// Keys without a character, such as the arrow and Alt+Y, have 0 as their first value and are known
// by their scan code. Alt+Y must therefore not pass for a Y.
TEST(ResultsReport, OnlyYAndLowerCaseYAskForAnother) {
    struct Case {
        const char* name;
        KeyPress key;
        bool another;
    };
    // clang-format off
    const Case cases[] = {
        {"Y",        {'Y', 0},                          true},
        {"y",        {'y', 0},                          true},
        {"N",        {'N', 0},                          false},
        {"Enter",    {'\r', 0},                         false},
        {"Escape",   {27, 0},                           false},
        {"Ctrl+C",   {3, 0},                            false},
        {"up arrow", {0, pc_keys::kScanUp},             false},
        {"Alt+Y",    {0, pc_keys::letterScanCode('y')}, false},
        {"space",    {' ', 0},                          false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const KeyPress key = c.key;
        const Shown shown(
            computed(60.0f, 100.0f, 99.0f, "W"),
            [key](TestRun& run) {
                // The key is queued as a raw key press because text given to type() has no way to
                // express an arrow or an Alt combination.
                run.script.push_back({TypedKind::key, key});
                run.type("Y");  // a later key is not looked at
            },
            Shown::inTheStartTextMode);
        EXPECT_EQ(shown.another, c.another) << c.name;
        // One input left over is the later Y. Had the step skipped an unsuitable key and read on,
        // the queue would be empty and the answer true.
        EXPECT_EQ(shown.run.session.queuedInputs(), 1u) << c.name;
    }
}

TEST(ResultsReportPolling, WaitsForAKeyAndEchoesNothing) {
    // The queue is found empty at 500 polls before the key arrives.
    bool another = false;
    const ProgramState computedState = computed(60.0f, 100.0f, 99.0f, "W");
    TestRun run([&another, computedState](Console& console, ProgramState& state) -> Task<> {
        state = computedState;
        another = co_await showResults(console, state.results, state.station, state.satellite);
    });
    run.idle(500);
    run.type("y");
    int polls = 0;
    // The callback counts polls without adding input; what arrives, and when, was fixed by idle()
    // and type() above.
    const RunOutcome outcome =
        run.runPollByPoll([&polls](const ConsoleState&, WaitKind) { ++polls; });
    EXPECT_EQ(outcome.kind, EndKind::orderly);
    EXPECT_TRUE(another);
    EXPECT_TRUE(run.pollInputs.empty());
    // The 500 empty polls are followed by at least one more, which finds the key.
    EXPECT_GT(polls, 500);
    const ConsoleState& screen = run.session.screen();
    EXPECT_EQ(run.session.program().results().continueKey, "y");
    EXPECT_EQ(rowText(screen, 6), "CALCULATE ANOTHER (Y/N) ?");
    EXPECT_EQ(screen.cursorColumn, 26);
}

TEST(ResultsReport, AfterTheGuideTheTextModeStaysAndTheScreenIsCleared) {
    // The guide is shown on a bare Enter; the results then clear the text screen it left.
    const ProgramState station = stationAt(60.0f, 100.0f);
    // Starts as graphics so that the check for text below fails if the step is never reached.
    DisplayMode modeAfterTheGuide = DisplayMode::graphics;
    // The state handed over has a station but no angles yet; they are computed in the step before
    // the results, once the satellite is known. Of the typed keys, the bare Enter brings the
    // guide, 99 and W answer the questions again, and Y is left for the results.
    const Shown shown(
        station, [](TestRun& run) { run.type("\r99\rW\rY"); },
        [&modeAfterTheGuide](Console& console, ProgramState& state) -> Task<> {
            testing::enterGraphicsScreen(console);
            co_await askSatellite(console, state.satellite);
            modeAfterTheGuide = console.state.displayMode;
            computeLookAngles(state.results, state.station, state.satellite);
        });
    EXPECT_EQ(modeAfterTheGuide, DisplayMode::text);
    EXPECT_TRUE(shown.another);
    const ConsoleState& screen = shown.screen();
    EXPECT_EQ(rowText(screen, 1), expectedRow({"E.S. LATITUDE ", " 60 N"}));
    EXPECT_EQ(rowText(screen, 5), expectedRow({"ELEVATION EQUALS", " 21.9"}));
    for (int row = 7; row <= 25; ++row) EXPECT_EQ(rowText(screen, row), "") << "row " << row;
    // The guide draws its top left corner in attribute 6, so 7 here shows that the clearing reset
    // the colour along with the character.
    EXPECT_EQ(screen.cells[0][0].attribute, 7);
}

// The longitudes are accepted by the dialogue, and the error comes in computeLookAngles: the side
// question already stands on row 3, while the flag set right after the computation is still false.
TEST(ResultsReportRun, AbsurdLongitudesEndWithTheReportInsteadOfTheResults) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"5.5E+37\rW\r", "Overflow at address "},
        {"6E+37\rE\r",   "Overflow at address "},
        {"2E+9\rW\r",    "Division by zero at address "},
    };
    // clang-format on
    for (const Case& c : cases) {
        bool resultsShown = false;
        TestRun t([&resultsShown](Console& console, ProgramState& state) -> Task<> {
            state = stationAt(60.0f, 100.0f);
            co_await askSatellite(console, state.satellite);
            computeLookAngles(state.results, state.station, state.satellite);
            resultsShown = true;
            (void)co_await showResults(console, state.results, state.station, state.satellite);
        });
        t.type(c.typed);
        // Lets a run that did reach the question finish there, so that the checks below report the
        // failure.
        t.type("Y");
        const RunOutcome outcome = t.run();
        EXPECT_EQ(outcome.kind, EndKind::runTimeError) << c.typed;
        // Searching backwards from position 0 can match just at the start, so this tests that the
        // report begins with the message.
        EXPECT_EQ(outcome.report.rfind(c.message, 0), 0u) << c.typed << ": " << outcome.report;
        EXPECT_FALSE(resultsShown) << c.typed;
        // The report starts a new row even from column 1, so an empty row parts it from the
        // dialogue; the address reads SSSS:OOOO.
        EXPECT_EQ(rowText(t.session.screen(), 3).rfind("(E)AST OR (W)EST? ", 0), 0u) << c.typed;
        EXPECT_EQ(rowText(t.session.screen(), 4), "") << c.typed;
        EXPECT_EQ(rowText(t.session.screen(), 5), outcome.report) << c.typed;
        // Four digits, a colon and four digits make the 9 characters after the message, which puts
        // the colon fifth from the end.
        EXPECT_EQ(outcome.report.size(), std::string(c.message).size() + 9) << c.typed;
        EXPECT_EQ(outcome.report[outcome.report.size() - 5], ':') << c.typed;
    }
}

}  // namespace
}  // namespace dishaim
