// The line a window or terminal run ends with for each calculation: the station and satellite of
// the results screen, the program's own angles, and today's compass heading and skew beside them.
#include "platform/figures/calculation_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/run/drive_policy.h"
#include "pointing/pointing_figures.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::TestRun;

// Runs the whole program on the real pictures with steps announced, noting each in `log`; stops
// where a person would be asked for a key.
void runNoting(const std::string& keys, CalculationLog& log, int& stepsAnnounced) {
    TestRun run(testing::pictureFilesIn(DISHAIM_ASSETS_DIR));
    run.session.announceSteps(true);
    run.typeScript(keys);
    run.typeAhead();
    for (;;) {
        const Wait wait = run.session.advance();
        if (wait.kind == WaitKind::stepEntered) {
            ++stepsAnnounced;
            log.observe(run.session.program());
        }
        const NextMove next = nextMove(wait, run.session.settled(),
                                       {run.session.queuedInputs(), false}, HostKind::interactive);
        if (next == NextMove::finish || next == NextMove::askUser) return;
    }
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
    const struct {
        const char* side;
        double east;
    } cases[] = {
        {   "W", -99.0},
        {   "w", -99.0},
        {   "E",  99.0},
        {   "e",  99.0},
        {    "",  99.0}, // any other answer counts as east
        {"WEST",  99.0},
    };
    for (const auto& c : cases) EXPECT_EQ(satelliteLongitudeEast(99.0f, c.side), c.east) << c.side;
}

TEST(CalculationLog, TheLineCarriesTheProgramsAnglesAndTodaysFigures) {
    const Calculation calculation{57.2973f, 101.4084f, 30.0f, "E", 233.4f, -28.6f};
    const pointing::CalendarDate date{2026, 12, 20};
    const pointing::PointingFigures today =
        pointing::pointingFigures({57.2973f, -101.4084f}, 30.0, date);
    char compass[64];
    std::snprintf(compass, sizeof compass, "compass %.1f (declination %.1f %s, 2026-12-20)",
                  today.magneticAzimuthDeg, std::abs(today.magneticDeclinationDeg),
                  today.magneticDeclinationDeg < 0 ? "W" : "E");
    char skew[32];
    std::snprintf(skew, sizeof skew, "LNB skew %+.1f", today.lnbSkewDeg);
    EXPECT_EQ(
        calculationLine(calculation, date),
        std::string("57.2973 N 101.4084 W, satellite 30 E: azimuth 233.4, elevation -28.6; ") +
            compass + ", " + skew + "; the satellite is below the horizon");
}

}  // namespace
}  // namespace dishaim
