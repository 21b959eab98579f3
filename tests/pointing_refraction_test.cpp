// Standard refraction against published values: the refraction at apparent altitudes from
// Allen's Astrophysical Quantities (18.4' at 2°, 9.9' at 5°, 5.3' at 10°, 1.0' at 45°, for 10 °C
// and 101.3 kPa), the 34' at the horizon that rising and setting times are reckoned with, and
// Bennett's formula from the apparent altitude, R = 1 / tan(a + 7.31 / (a + 4.4)), with which
// Sæmundsson's agrees to 0.1' (Meeus, Astronomical Algorithms, ch. 16).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pointing/refraction.h"

namespace dishaim::pointing {
namespace {

constexpr double kArcminute = 1.0 / 60.0;

TEST(Refraction, RaisesTheElevationByThePublishedAmounts) {
    struct Published {
        double apparentDeg;
        double refractionArcmin;
    };
    for (const Published p : {Published{2.0, 18.4}, {5.0, 9.9}, {10.0, 5.3}, {45.0, 1.0}}) {
        const double geometric = p.apparentDeg - p.refractionArcmin * kArcminute;
        EXPECT_NEAR(apparentElevationDeg(geometric), p.apparentDeg, 0.25 * kArcminute)
            << p.apparentDeg;
    }
    // A body 34' below the horizon appears on it.
    EXPECT_NEAR(apparentElevationDeg(-34.0 * kArcminute), 0.0, 0.5 * kArcminute);
    EXPECT_NEAR(refractionDeg(90.0), 0.0, 0.01 * kArcminute);
}

TEST(Refraction, AgreesWithBennettsFormulaFromTheApparentSide) {
    for (double geometric = 0.0; geometric <= 90.0; geometric += 0.5) {
        const double apparent = apparentElevationDeg(geometric);
        const double bennettArcmin =
            1.0 / std::tan((apparent + 7.31 / (apparent + 4.4)) * std::numbers::pi / 180.0);
        EXPECT_NEAR(refractionDeg(geometric), bennettArcmin * kArcminute, 0.1 * kArcminute)
            << geometric;
    }
}

TEST(Refraction, NoneWellBelowTheHorizon) {
    EXPECT_GT(refractionDeg(-1.0), 38.0 * kArcminute);
    EXPECT_EQ(refractionDeg(-1.001), 0.0);
    EXPECT_EQ(apparentElevationDeg(-20.0), -20.0);
}

}  // namespace
}  // namespace dishaim::pointing
