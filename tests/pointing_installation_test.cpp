// What an installer sets beside the look angles: the offset dish's face and bracket, the beam
// width and the tolerance, the obstacles that clear the beam, whether the skew applies, and the
// warnings before climbing the ladder. The figures are held against cases worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pointing/beam_width.h"
#include "pointing/installation_figures.h"
#include "pointing/obstacle_clearance.h"
#include "pointing/offset_dish.h"

namespace dishaim::pointing {
namespace {

bool has(const std::vector<PointingWarning>& warnings, PointingWarning warning) {
    return std::find(warnings.begin(), warnings.end(), warning) != warnings.end();
}

TEST(OffsetDish, TheFaceIsSetToTheElevationLessTheOffset) {
    struct Case {
        double elevation;
        double offset;
        double faceElevation;
        double fromUpright;
        FaceTilt tilt;
    };
    // clang-format off
    const Case cases[] = {
        // A 22.6° offset dish aimed 30° up: its face leans back 7.4° from upright.
        {30.0, 22.6,  7.4,  7.4, FaceTilt::back},
        // Aimed 15° up, a 22° offset dish looks too high upright: its face tips forward 7°.
        {15.0, 22.0, -7.0,  7.0, FaceTilt::forward},
        // Aimed at its own offset, the face stands upright.
        {22.0, 22.0,  0.0,  0.0, FaceTilt::upright},
        // A prime-focus dish's face is square to its beam.
        {41.8,  0.0, 41.8, 41.8, FaceTilt::back},
        // A satellite low in the east seen with a 27° offset dish: tipped forward 22°.
        { 5.0, 27.0, -22.0, 22.0, FaceTilt::forward},
    };
    // clang-format on
    for (const Case& c : cases) {
        const DishFace face = dishFace(c.elevation, c.offset);
        EXPECT_NEAR(face.faceElevationDeg, c.faceElevation, 1e-12)
            << c.elevation << " " << c.offset;
        EXPECT_NEAR(face.faceFromUprightDeg, c.fromUpright, 1e-12) << c.elevation;
        EXPECT_EQ(face.tilt, c.tilt) << c.elevation << " " << c.offset;
        EXPECT_FALSE(std::signbit(face.faceFromUprightDeg)) << c.elevation;
        // A scale graduated for the offset reads the beam's elevation.
        EXPECT_EQ(face.bracketElevationDeg, c.elevation);
    }
}

TEST(BeamWidth, SeventyWavelengthsOverTheDiameterAtEachBand) {
    // lambda = 299,792,458 m/s / f; worked by hand: 0.0749481 m at 4 GHz, 0.0249827 m at 12 GHz,
    // 0.0149896 m at 20 GHz; the tolerance is the beam width / sqrt(12).
    struct Case {
        Band band;
        double diameterM;
        double beamWidthDeg;
        double toleranceDeg;
    };
    // clang-format off
    const Case cases[] = {
        {Band::c,   1.2, 4.37197, 1.26208},
        {Band::ku,  0.6, 2.91465, 0.84139},
        {Band::ka, 0.45, 2.33172, 0.67311},
    };
    // clang-format on
    for (const Case& c : cases) {
        const double width = halfPowerBeamWidthDeg(c.diameterM, bandFrequencyGHz(c.band));
        EXPECT_NEAR(width, c.beamWidthDeg, 5e-6) << bandName(c.band);
        EXPECT_NEAR(pointingToleranceDeg(width), c.toleranceDeg, 5e-6) << bandName(c.band);
    }
    // Twice the dish, half the beam; three times the frequency, a third.
    EXPECT_NEAR(halfPowerBeamWidthDeg(2.4, 4.0), 4.37197 / 2, 5e-6);
    EXPECT_NEAR(halfPowerBeamWidthDeg(1.2, 12.0), 4.37197 / 3, 5e-6);
}

TEST(BeamWidth, BandsAreNamedInAnyCase) {
    EXPECT_EQ(bandNamed("ku"), Band::ku);
    EXPECT_EQ(bandNamed("KA"), Band::ka);
    EXPECT_EQ(bandNamed("c"), Band::c);
    for (const char* name : {"", "K", "Kuu", "X", "L"}) EXPECT_FALSE(bandNamed(name)) << name;
}

TEST(ObstacleClearance, TheTopMustStayUnderTheBeamsLowerEdge) {
    struct Case {
        double distanceM;
        double elevationDeg;
        std::optional<double> beamWidthDeg;
        double maxHeightM;
    };
    // Worked by hand: height = distance x tan(elevation - beam width / 2).
    // clang-format off
    const Case cases[] = {
        {  8.0, 30.0, std::nullopt,  4.618802},  // 8 tan 30°
        {  8.0, 30.0,          2.0,  4.434468},  // 8 tan 29°
        { 7.62, 45.0, std::nullopt,  7.620000},  // 25 ft at 45°: as far up as away
        {100.0, 10.0,          4.0, 14.054083},  // 100 tan 8°
        { 10.0,  1.0,          4.0, -0.174551},  // the edge 1° below the horizon
    };
    // clang-format on
    for (const Case& c : cases) {
        const double edge = beamLowerEdgeDeg(c.elevationDeg, c.beamWidthDeg);
        EXPECT_NEAR(maxObstacleHeightM(c.distanceM, edge), c.maxHeightM, 5e-6) << c.distanceM;
    }
    // Straight up, nothing beside the dish reaches the line of sight.
    EXPECT_TRUE(std::isinf(maxObstacleHeightM(10.0, beamLowerEdgeDeg(90.0, std::nullopt))));
}

// The figures on 1 June 2026, the shadow method sought in the UTC day.
InstallationFigures onFirstOfJune(const Station& station, double satellite, const Dish& dish) {
    const CalendarDate date{2026, 6, 1};
    const DaySpan day{startOfDayUtc(date), startOfDayUtc({2026, 6, 2})};
    return installationFigures(station, pointingFigures(station, satellite, date), date, day, dish);
}

// Denver and a satellite at 119° W.
const Station kDenver{39.7392, -104.9903};
InstallationFigures denver(const Dish& dish) {
    return onFirstOfJune(kDenver, -119.0, dish);
}

TEST(InstallationFigures, CarryTheDishIntoEveryFigure) {
    Dish dish;
    dish.offsetDeg = 22.3;
    dish.diameterM = 0.46;
    dish.frequencyGHz = 12.0;
    dish.obstacleDistancesM = {8.0, 30.0};
    const InstallationFigures figures = denver(dish);
    const double elevation =
        pointingFigures(kDenver, -119.0, CalendarDate{2026, 6, 1}).elevationDeg;
    EXPECT_NEAR(figures.face.faceElevationDeg, elevation - 22.3, 1e-12);
    ASSERT_TRUE(figures.beamWidthDeg);
    EXPECT_NEAR(*figures.beamWidthDeg, 70 * 0.0249827 / 0.46, 1e-5);
    EXPECT_NEAR(*figures.toleranceDeg, *figures.beamWidthDeg / std::sqrt(12.0), 1e-12);
    ASSERT_EQ(figures.obstacles.size(), 2u);
    const double edge = (elevation - *figures.beamWidthDeg / 2) * 3.14159265358979 / 180;
    EXPECT_EQ(figures.obstacles[1].distanceM, 30.0);
    EXPECT_NEAR(figures.obstacles[1].maxHeightM, 30.0 * std::tan(edge), 1e-9);
    EXPECT_NEAR(figures.outageLimitDeg, *figures.beamWidthDeg / 2 + 0.267, 1e-12);
    EXPECT_TRUE(figures.skewApplies);
    EXPECT_EQ(figures.sunAlignments.size(), 1u);
    EXPECT_FALSE(figures.sunOutages.empty());

    // Without a dish: no beam, the outage limit 1°, obstacles against the beam's centre.
    const InstallationFigures bare = denver({.obstacleDistancesM = {8.0}});
    EXPECT_FALSE(bare.beamWidthDeg);
    EXPECT_FALSE(bare.toleranceDeg);
    EXPECT_EQ(bare.outageLimitDeg, 1.0);
    EXPECT_NEAR(bare.obstacles[0].maxHeightM, 8.0 * std::tan(elevation * 3.14159265358979 / 180),
                1e-9);
    EXPECT_EQ(bare.face.faceElevationDeg, elevation);

    // A diameter without a frequency gives no beam either.
    EXPECT_FALSE(denver({.diameterM = 0.6}).beamWidthDeg);
}

TEST(InstallationFigures, ALargerDishHasShorterOutages) {
    auto minutesOfOutage = [](double diameterM) {
        long long seconds = 0;
        for (const SunOutage& outage :
             denver({.diameterM = diameterM, .frequencyGHz = 12.0}).sunOutages) {
            seconds += (outage.end - outage.start).count();
        }
        return static_cast<double>(seconds) / 60.0;
    };
    const double small = minutesOfOutage(0.45);
    const double large = minutesOfOutage(2.4);
    EXPECT_GT(large, 0.0);
    EXPECT_LT(large, small / 2);
}

TEST(InstallationFigures, CircularPolarisationNeedsNoSkew) {
    // Due south of Kansas: the skew's sign flips there, which matters only to a linear LNB.
    const InstallationFigures linear = onFirstOfJune({40.0, -100.0}, -100.0, {});
    const InstallationFigures circular =
        onFirstOfJune({40.0, -100.0}, -100.0, {.polarisation = Polarisation::circular});
    EXPECT_TRUE(linear.skewApplies);
    EXPECT_TRUE(has(linear.warnings, PointingWarning::skewSignFlips));
    EXPECT_FALSE(circular.skewApplies);
    EXPECT_FALSE(has(circular.warnings, PointingWarning::skewSignFlips));
}

TEST(InstallationFigures, BelowTheHorizonThereIsNothingToAimByTheSun) {
    const InstallationFigures hidden = onFirstOfJune({57.0, -60.0}, -135.0, {});
    EXPECT_TRUE(has(hidden.warnings, PointingWarning::belowHorizon));
    EXPECT_TRUE(hidden.sunAlignments.empty());
    EXPECT_TRUE(hidden.sunOutages.empty());
}

TEST(PointingWarnings, TheOnesAnInstallerWantsBeforeTheLadder) {
    struct Case {
        const char* what;
        double latitude;
        double longitude;
        double satellite;
        std::vector<PointingWarning> warnings;
    };
    using enum PointingWarning;
    // clang-format off
    const Case cases[] = {
        {"Maine, 135° W: 6.8° up, under the 1986 program's 10°", 47.0, -68.0, -135.0,
         {elevationBelow10}},
        {"Labrador, 135° W: 2.6° up",                             60.0, -68.0, -135.0,
         {elevationBelow5}},
        {"Newfoundland, 135° W: below the horizon",               57.0, -60.0, -135.0,
         {belowHorizon}},
        {"Antarctica near the magnetic pole: 2,256 nT",          -66.66, 140.0, 156.0,
         {compassCaution}},
        {"at the south magnetic pole",                           -64.0, 135.9, 156.0,
         {compassUnreliable}},
        {"Kansas, due south",                                     40.0, -100.0, -100.0,
         {skewSignFlips}},
        {"the South Atlantic, due north",                        -45.0,  9.01,   9.0,
         {skewSignFlips}},
        {"Washington, 113° W",                                   38.9072, -77.0369, -113.0, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PointingFigures figures =
            pointingFigures({c.latitude, c.longitude}, c.satellite, CalendarDate{2026, 6, 1});
        EXPECT_EQ(figures.warnings, c.warnings) << c.what;
        EXPECT_EQ(figures.compassUsable, !has(c.warnings, compassUnreliable)) << c.what;
        for (const PointingWarning warning : figures.warnings) {
            EXPECT_FALSE(warningText(warning).empty());
        }
    }
}

}  // namespace
}  // namespace dishaim::pointing
