// The magnetic declination at the model's published test values, and the compass azimuth and the
// date's span as today's figures give them. The declination over a grid of stations and dates is
// checked against an independent evaluator of the model by the CTest test
// pointing_declination_against_magvar.
#include <gtest/gtest.h>

#include <cmath>

#include "pointing/magnetic_field.h"
#include "pointing/pointing_figures.h"

namespace dishaim::pointing {
namespace {

// The first two rows of the World Magnetic Model 2025's published test values (2025.0, height
// 0), to their two decimals.
TEST(MagneticDeclination, MatchesThePublishedTestValues) {
    EXPECT_NEAR(geomagneticField(kWorldMagneticModel2025, {80.0, 0.0}, 2025.0).declinationDeg, 1.28,
                0.005);
    EXPECT_NEAR(geomagneticField(kWorldMagneticModel2025, {0.0, 120.0}, 2025.0).declinationDeg,
                -0.16, 0.005);
}

// Magnetic north lies west of true north in the east of the country and east of it in the west;
// the compass heading is the true azimuth less the declination, within one turn.
TEST(MagneticDeclination, TheCompassAzimuthIsTheTrueOneLessTheDeclination) {
    const PointingFigures washington = pointingFigures({38.9072, -77.0369}, -113.0, 2026.5);
    EXPECT_LT(washington.magneticDeclinationDeg, -9.0);
    EXPECT_NEAR(washington.magneticAzimuthDeg,
                washington.trueAzimuthDeg - washington.magneticDeclinationDeg, 1e-9);

    const PointingFigures seattle = pointingFigures({47.61, -122.33}, -119.0, 2026.5);
    EXPECT_GT(seattle.magneticDeclinationDeg, 14.0);
    EXPECT_NEAR(seattle.magneticAzimuthDeg, seattle.trueAzimuthDeg - seattle.magneticDeclinationDeg,
                1e-9);

    // Sydney looks a few degrees east of north at 156° E, with the declination east: the compass
    // heading comes round past north.
    const PointingFigures sydney = pointingFigures({-33.87, 151.21}, 156.0, 2026.5);
    ASSERT_LT(sydney.trueAzimuthDeg, sydney.magneticDeclinationDeg);
    EXPECT_NEAR(sydney.magneticAzimuthDeg,
                360.0 + sydney.trueAzimuthDeg - sydney.magneticDeclinationDeg, 1e-9);
}

TEST(MagneticDeclination, ADateOutsideTheModelsSpanStillGivesTheFiguresWithAWarning) {
    struct Case {
        double year;
        bool warned;
    };
    for (const Case c : {Case{2024.99, true},
                         {2025.0, false},
                         {2027.3, false},
                         {2030.0, false},
                         {2030.01, true},
                         {2035.0, true}}) {
        const PointingFigures figures = pointingFigures({38.9072, -77.0369}, -113.0, c.year);
        const bool warned = !figures.warnings.empty() &&
                            figures.warnings[0] == PointingWarning::dateOutsideMagneticModel;
        EXPECT_EQ(warned, c.warned) << c.year;
        EXPECT_LT(figures.magneticDeclinationDeg, -5.0) << c.year;
        EXPECT_GT(figures.magneticDeclinationDeg, -16.0) << c.year;
    }
}

// At a geographic pole the field stays finite (the east component is taken in the limit).
TEST(MagneticDeclination, FiniteAtThePoles) {
    for (double latitude : {90.0, -90.0}) {
        const GeomagneticField field =
            geomagneticField(kWorldMagneticModel2025, {latitude, 0.0}, 2026.0);
        EXPECT_TRUE(std::isfinite(field.declinationDeg)) << latitude;
        EXPECT_TRUE(std::isfinite(field.eastNt)) << latitude;
    }
}

// A field kept for many stations gives each station and date the very figures of a field made
// for that one answer, whichever date it was asked for before.
TEST(MagneticDeclination, AFieldKeptForManyStationsGivesEachDateItsOwnFigures) {
    struct Ask {
        Station station;
        double year;
    };
    MagneticFieldByDate kept(kWorldMagneticModel2025);
    for (const Ask ask : {Ask{{38.9072, -77.0369}, 2026.4},
                          {{47.61, -122.33}, 2026.4},
                          {{-33.87, 151.21}, 2029.9},
                          {{38.9072, -77.0369}, 2026.4},
                          {{89.5, 10.0}, 2031.0}}) {
        const GeomagneticField once =
            geomagneticField(kWorldMagneticModel2025, ask.station, ask.year);
        const GeomagneticField fromKept = kept.at(ask.station, ask.year);
        EXPECT_EQ(fromKept.northNt, once.northNt) << ask.year;
        EXPECT_EQ(fromKept.eastNt, once.eastNt) << ask.year;
        EXPECT_EQ(fromKept.downNt, once.downNt) << ask.year;
    }
}

}  // namespace
}  // namespace dishaim::pointing
