// The WGS84 look angles of today's figures against GeographicLib: the satellite's earth-fixed
// position (the geostationary circle of 42,164 km in the equator's plane) is turned into the
// station's east-north-up frame by GeographicLib's own geodesy, at a grid of stations and
// satellites; and the horizon's edge and the sub-satellite point worked by hand.
#include <gtest/gtest.h>

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/LocalCartesian.hpp>
#include <cmath>
#include <numbers>
#include <vector>

#include "pointing/look_geometry.h"
#include "pointing/pointing_figures.h"

namespace dishaim::pointing {
namespace {

struct Reference {
    double azimuthDeg = 0;
    double elevationDeg = 0;
    double rangeKm = 0;
};

Reference geographicLibLookAngles(double latitudeDeg, double longitudeDeg,
                                  double satelliteLongitudeDeg) {
    const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
    const double orbitM = 42164.0e3;
    const double satelliteRad = satelliteLongitudeDeg * std::numbers::pi / 180.0;
    double satelliteLatitude = 0;
    double satelliteLongitude = 0;
    double satelliteHeight = 0;
    earth.Reverse(orbitM * std::cos(satelliteRad), orbitM * std::sin(satelliteRad), 0.0,
                  satelliteLatitude, satelliteLongitude, satelliteHeight);
    const GeographicLib::LocalCartesian horizon(latitudeDeg, longitudeDeg, 0.0, earth);
    double east = 0;
    double north = 0;
    double up = 0;
    horizon.Forward(satelliteLatitude, satelliteLongitude, satelliteHeight, east, north, up);
    double azimuth = std::atan2(east, north) * 180.0 / std::numbers::pi;
    if (azimuth < 0) azimuth += 360.0;
    return {azimuth, std::atan2(up, std::hypot(east, north)) * 180.0 / std::numbers::pi,
            std::sqrt(east * east + north * north + up * up) / 1000.0};
}

double angleBetween(double a, double b) {
    const double difference = std::fmod(std::fabs(a - b), 360.0);
    return std::min(difference, 360.0 - difference);
}

TEST(PointingGeometry, AzimuthElevationAndRangeAgreeWithGeographicLibOverAGrid) {
    for (double latitude = -80.0; latitude <= 85.0; latitude += 11.0) {
        for (double longitude = -177.0; longitude <= 180.0; longitude += 23.0) {
            for (double satellite :
                 {-180.0, -139.0, -113.0, -101.0, -61.5, 0.0, 9.0, 77.5, 156.0}) {
                const LookGeometry mine = lookGeometry({latitude, longitude}, satellite);
                const Reference reference = geographicLibLookAngles(latitude, longitude, satellite);
                const auto where = ::testing::Message() << "station " << latitude << ", "
                                                        << longitude << ", satellite " << satellite;
                EXPECT_NEAR(mine.elevationDeg, reference.elevationDeg, 0.01) << where;
                EXPECT_NEAR(mine.slantRangeKm, reference.rangeKm, 0.01) << where;
                // At the zenith the azimuth has no meaning.
                if (reference.elevationDeg < 89.9) {
                    EXPECT_LE(angleBetween(mine.trueAzimuthDeg, reference.azimuthDeg), 0.01)
                        << where << ": " << mine.trueAzimuthDeg << " against "
                        << reference.azimuthDeg;
                }
                EXPECT_GE(mine.trueAzimuthDeg, 0.0) << where;
                EXPECT_LT(mine.trueAzimuthDeg, 360.0) << where;
            }
        }
    }
}

// On the equator the ellipsoid's normal points to the earth's centre, so the satellite sits on
// the horizon where the orbit's radius, turned by the longitude difference, meets the station's
// plane: 42,164 cos(D) = 6,378.137 km, D = 81.2986°.
TEST(PointingGeometry, VisibleExactlyAboveTheHorizonsEdge) {
    const double edgeDeg = std::acos(6378.137 / 42164.0) * 180.0 / std::numbers::pi;
    EXPECT_NEAR(lookGeometry({0.0, 0.0}, edgeDeg).elevationDeg, 0.0, 1e-9);
    for (double side : {1.0, -1.0}) {
        const PointingFigures inside = pointingFigures({0.0, 0.0}, side * (edgeDeg - 0.01), 2026.0);
        const PointingFigures outside =
            pointingFigures({0.0, 0.0}, side * (edgeDeg + 0.01), 2026.0);
        EXPECT_TRUE(inside.visible) << side;
        EXPECT_GT(inside.elevationDeg, 0.0) << side;
        // Just above the horizon: not hidden, only very low.
        EXPECT_EQ(inside.warnings, std::vector{PointingWarning::elevationBelow5}) << side;
        EXPECT_FALSE(outside.visible) << side;
        EXPECT_LT(outside.elevationDeg, 0.0) << side;
        ASSERT_EQ(outside.warnings.size(), 1u) << side;
        EXPECT_EQ(outside.warnings[0], PointingWarning::belowHorizon) << side;
    }
}

// Under the satellite the dish looks straight up over the orbit's height, 42,164 - 6,378.137 km,
// which light crosses in 35,785.863 / 299,792.458 s.
TEST(PointingGeometry, TheSubSatellitePointLooksStraightUpOverTheOrbitsHeight) {
    const PointingFigures figures = pointingFigures({0.0, -101.0}, -101.0, 2026.0);
    EXPECT_NEAR(figures.elevationDeg, 90.0, 1e-9);
    EXPECT_NEAR(figures.slantRangeKm, 35785.863, 1e-6);
    EXPECT_NEAR(figures.oneWayDelayMs, 119.36879, 1e-5);
}

}  // namespace
}  // namespace dishaim::pointing
