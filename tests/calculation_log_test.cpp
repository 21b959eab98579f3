// The line a window or terminal run ends with for each calculation: the station and satellite of
// the results screen, the program's own angles, and today's compass heading and skew beside them.
#include "platform/figures/calculation_log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/run/drive_policy.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::TestRun;

// Runs the whole program on the real pictures with steps announced, noting each in `log`; stops
// where a person would be asked for a key, as the run loop does.
void runNoting(const std::string& keys, CalculationLog& log, int& stepsAnnounced) {
    TestRun run(testing::pictureFilesIn(DISHAIM_ASSETS_DIR));
    run.session.announceSteps(true);
    run.typeScript(keys);
    run.typeAhead();
    for (;;) {
        const Wait wait = run.session.advance();
        if (wait.kind == WaitKind::stepEntered) {
            ++stepsAnnounced;
            log.stepEntered(run.session.program());
        }
        const NextMove next = nextMove(wait, run.session.settled(),
                                       {run.session.queuedInputs(), false}, HostKind::interactive);
        if (next == NextMove::finish || next == NextMove::askUser) break;
    }
    run.session.stop();
    log.runEnded(run.session.program());
}

TEST(CalculationLog, NotesEachResultsScreenWithTheAnglesItShows) {
    CalculationLog log;
    int steps = 0;
    // Two calculations from the map's start, 60 N 100 W; the angles are the worked examples of
    // the results screen (satellite 99 W: 178.8 and 21.9; 143 W: 227.1 and 13.0).
    runNoting("abc<enter>99<enter>W<enter>Y<enter>143<enter>W<enter>N", log, steps);
    ASSERT_EQ(log.calculations().size(), 2u);
    const Calculation& first = log.calculations()[0];
    EXPECT_EQ(first.stationLatitudeNorth, 60.0f);
    EXPECT_EQ(first.stationLongitudeWest, 100.0f);
    EXPECT_EQ(first.satelliteLongitude, 99.0f);
    EXPECT_EQ(first.satelliteSide, "W");
    EXPECT_EQ(first.azimuth, 178.8f);
    EXPECT_EQ(first.elevation, 21.9f);
    EXPECT_EQ(log.calculations()[1].azimuth, 227.1f);
    EXPECT_EQ(log.calculations()[1].elevation, 13.0f);
    // map, satellite and results twice, then the closing screens.
    EXPECT_EQ(steps, 7);
}

TEST(CalculationLog, ARunStoppedAtTheResultsScreenNotesWhatItShows) {
    CalculationLog log;
    int steps = 0;
    runNoting("abc<enter>143<enter>W<enter>", log, steps);
    ASSERT_EQ(log.calculations().size(), 1u);
    EXPECT_EQ(log.calculations()[0].satelliteLongitude, 143.0f);
    EXPECT_EQ(log.calculations()[0].azimuth, 227.1f);
    EXPECT_EQ(log.calculations()[0].elevation, 13.0f);
    // map, satellite, results.
    EXPECT_EQ(steps, 3);
}

TEST(CalculationLog, AHostThatDoesNotAskHearsOfNoStep) {
    TestRun run(testing::pictureFilesIn(DISHAIM_ASSETS_DIR));
    run.typeScript("abc<enter>99<enter>W<enter>Nk");
    run.typeAhead();
    for (Wait wait = run.session.advance(); wait.kind != WaitKind::ended;
         wait = run.session.advance()) {
        EXPECT_NE(wait.kind, WaitKind::stepEntered);
    }
    EXPECT_EQ(run.session.outcome().kind, EndKind::orderly);
}

TEST(CalculationLog, TheSideReadsAsTheProgramReadsIt) {
    // clang-format off
    const struct {
        const char* side;
        double east;
    } cases[] = {
        {"W",    -99.0},
        {"w",    -99.0},
        {"E",     99.0},
        {"e",     99.0},
        {"",      99.0},  // any other answer counts as east
        {"WEST",  99.0},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(satelliteLongitudeEast(99.0f, c.side), c.east) << c.side;
}

TEST(CalculationLog, TheLineCarriesTheProgramsAnglesAndTodaysFigures) {
    // Word for word, on 20 December 2026: stations with a west declination (Washington) and an
    // east one (Denver), satellites that need a clockwise and an anticlockwise turn, one due
    // south that needs none, and one below the horizon. Every size stands with its letter or
    // its word, never with a sign.
    struct Case {
        Calculation calculation;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {{38.91219f, 77.01769f, 113.0f, "W", 229.1f, 31.6f},
         "38.91219 N 77.01769 W, satellite 113 W: azimuth 229.1, elevation 31.6; compass 239.9 "
         "(declination 10.7 W, 2026-12-20), LNB skew 36.3 clockwise; the sun stands at its "
         "azimuth at 20:43 UTC"},
        {{38.91219f, 77.01769f, 61.5f, "W", 156.2f, 42.1f},
         "38.91219 N 77.01769 W, satellite 61.5 W: azimuth 156.2, elevation 42.1; compass 166.8 "
         "(declination 10.7 W, 2026-12-20), LNB skew 18.5 anticlockwise; the sun stands at its "
         "azimuth at 15:31 UTC"},
        {{39.74917f, 104.9946f, 61.5f, "W", 124.0f, 26.1f},
         "39.74917 N 104.9946 W, satellite 61.5 W: azimuth 124.0, elevation 26.1; compass 116.5 "
         "(declination 7.5 E, 2026-12-20), LNB skew 39.9 anticlockwise; the sun stands at its "
         "azimuth at 14:39 UTC"},
        {{39.74917f, 104.9946f, 129.0f, "w", 214.9f, 37.8f},
         "39.74917 N 104.9946 W, satellite 129 W: azimuth 214.9, elevation 37.8; compass 207.4 "
         "(declination 7.5 E, 2026-12-20), LNB skew 26.2 clockwise; the sun stands at its "
         "azimuth at 21:23 UTC"},
        {{40.0f, 100.0f, 100.0f, "W", 180.0f, 43.7f},
         "40 N 100 W, satellite 100 W: azimuth 180.0, elevation 43.7; compass 175.4 (declination "
         "4.6 E, 2026-12-20), LNB skew 0.0; the sun stands at its azimuth at 18:38 UTC"},
        {{57.2973f, 101.4084f, 30.0f, "E", 233.4f, -28.6f},
         "57.2973 N 101.4084 W, satellite 30 E: azimuth 233.4, elevation -28.6; compass 47.4 "
         "(declination 6.0 E, 2026-12-20), LNB skew 25.9 anticlockwise; the satellite is below "
         "the horizon"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(calculationLine(c.calculation, {2026, 12, 20}, std::nullopt), c.line);
    }
}

TEST(CalculationLog, TheLineNamesNoSunTimeWhileTheSunIsDown) {
    // British Columbia in December, a satellite low in the east: the sun passes its azimuth
    // before it rises.
    const std::string line =
        calculationLine({55.0f, 125.0f, 61.5f, "W", 112.4f, 12.9f}, {2026, 12, 20}, std::nullopt);
    EXPECT_EQ(line,
              "55 N 125 W, satellite 61.5 W: azimuth 112.4, elevation 12.9; compass 95.3 "
              "(declination 16.9 E, 2026-12-20), LNB skew 32.4 anticlockwise");
}

TEST(CalculationLog, TheLineNamesThePlaceTheStationIsNear) {
    const std::string line = calculationLine({39.74917f, 104.9946f, 61.5f, "W", 124.0f, 26.1f},
                                             {2026, 12, 20}, "Denver, CO");
    EXPECT_EQ(line,
              "39.74917 N 104.9946 W (near Denver, CO), satellite 61.5 W: azimuth 124.0, "
              "elevation 26.1; compass 116.5 (declination 7.5 E, 2026-12-20), LNB skew 39.9 "
              "anticlockwise; the sun stands at its azimuth at 14:39 UTC");
}

}  // namespace
}  // namespace dishaim
