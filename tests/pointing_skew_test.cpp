// The LNB skew: its sign at worked stations, and its size against the closed forms.
//
// The sign. Facing a satellite west of due south from the northern hemisphere, the celestial
// pole (the direction of the earth's axis, which the satellite's polarisation follows) lies
// behind the installer and to the right; projected onto the plane facing the satellite, the
// polarisation leans to the right of upright, so the LNB turns clockwise as seen from behind:
// positive. A satellite east of south gives the mirror image, negative; one due south none. From
// the southern hemisphere, facing north, the south celestial pole lies behind and to the right
// when the satellite is east of due north: positive there.
//
// The size. On a sphere of radius r, a station at latitude p on the meridian 0 and a satellite
// at distance R and longitude D: the line of sight is d = R(cos D, sin D, 0) - r(cos p, 0, sin p),
// the vertical u = (cos p, 0, sin p), the axis z = (0, 0, 1). The skew is the angle from u to z
// about d, tan(skew) = d.(u x z) / (|d| (u.z - (u.d)(z.d)/|d|^2)), which works out to
//     tan(skew) = -sin(D) |d| / (tan(p) (R - r cos(p) cos(D))).
// For a satellite far away, |d| / (R - r cos p cos D) tends to 1: the usual closed form
//     tan(skew) = sin(station longitude - satellite longitude) / tan(latitude).
// At 42,164 km it differs from the finite form by up to about 0.4°, and the ellipsoid's vertical
// differs from the sphere's by a few hundredths of a degree.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pointing/lnb_skew.h"
#include "pointing/look_geometry.h"

namespace dishaim::pointing {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

double usualClosedForm(double latitudeDeg, double longitudeDeg, double satelliteDeg) {
    return std::atan(std::sin((longitudeDeg - satelliteDeg) * kDegree) /
                     std::tan(latitudeDeg * kDegree)) /
           kDegree;
}

double finiteDistanceForm(double latitudeDeg, double longitudeDeg, double satelliteDeg) {
    const double r = 6371.0;
    const double orbit = 42164.0;
    const double p = latitudeDeg * kDegree;
    const double d = (satelliteDeg - longitudeDeg) * kDegree;
    const double sight =
        std::sqrt(orbit * orbit + r * r - 2 * orbit * r * std::cos(p) * std::cos(d));
    return std::atan(-std::sin(d) * sight /
                     (std::tan(p) * (orbit - r * std::cos(p) * std::cos(d)))) /
           kDegree;
}

TEST(LnbSkew, SignAtWorkedStations) {
    struct Case {
        const char* what;
        double latitude;
        double longitude;
        double satellite;
        int sign;
    };
    // clang-format off
    const Case cases[] = {
        {"Washington, satellite to the west",   38.9072, -77.0369, -113.0,  1},
        {"Washington, satellite to the east",   38.9072, -77.0369,  -61.5, -1},
        {"Seattle, satellite far to the east",    47.61,  -122.33,  -61.5, -1},
        {"Miami, satellite far to the west",      25.76,   -80.19, -129.0,  1},
        {"Sydney, satellite east of due north",  -33.87,   151.21,  156.0,  1},
        {"Sydney, satellite west of due north",  -33.87,   151.21,  140.0, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        const double skew = lnbSkewDeg({c.latitude, c.longitude}, c.satellite);
        EXPECT_EQ(skew > 0 ? 1 : -1, c.sign) << c.what << ": " << skew;
        EXPECT_GT(std::fabs(skew), 5.0) << c.what;
    }
    // Due south or due north the polarisation stands upright.
    EXPECT_NEAR(lnbSkewDeg({40.0, -100.0}, -100.0), 0.0, 1e-9);
    EXPECT_NEAR(lnbSkewDeg({-30.0, 20.0}, 20.0), 0.0, 1e-9);
}

TEST(LnbSkew, SizeAgreesWithTheClosedFormsAcrossTheUnitedStates) {
    for (double latitude = 20.0; latitude <= 70.0; latitude += 5.0) {
        for (double longitude = -165.0; longitude <= -65.0; longitude += 10.0) {
            for (double satellite = -139.0; satellite <= -55.0; satellite += 7.0) {
                if (lookGeometry({latitude, longitude}, satellite).elevationDeg < 10.0) continue;
                const double skew = lnbSkewDeg({latitude, longitude}, satellite);
                const auto where = ::testing::Message()
                                   << latitude << ", " << longitude << ", satellite " << satellite;
                EXPECT_NEAR(skew, finiteDistanceForm(latitude, longitude, satellite), 0.05)
                    << where;
                EXPECT_NEAR(skew, usualClosedForm(latitude, longitude, satellite), 0.5) << where;
            }
        }
    }
}

// A polarisation turned by a half turn is the same: the skew stays in (-90°, 90°], so a station
// on the equator, whose satellites' polarisation lies level, gets 90 on either side.
TEST(LnbSkew, StaysWithinAQuarterTurnEitherWay) {
    EXPECT_NEAR(lnbSkewDeg({0.0, 0.0}, -30.0), 90.0, 1e-9);
    EXPECT_NEAR(lnbSkewDeg({0.0, 0.0}, 30.0), 90.0, 1e-9);
    for (double latitude : {-60.0, -20.0, 5.0, 45.0}) {
        for (double satellite = -75.0; satellite <= 75.0; satellite += 15.0) {
            const double skew = lnbSkewDeg({latitude, 0.0}, satellite);
            EXPECT_GT(skew, -90.0) << latitude << " " << satellite;
            EXPECT_LE(skew, 90.0) << latitude << " " << satellite;
        }
    }
}

}  // namespace
}  // namespace dishaim::pointing
