#include "lookangles/look_angles.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <optional>
#include <string>

#include "console/errors.h"
#include "support/raised_error.h"

namespace dishaim {
namespace {

// The station and the satellite as the cycle leaves them after `prepareStation` and the
// satellite prompt, and the results still to be computed.
struct Computation {
    EarthStation station;
    Satellite satellite;
    LookAngleResults results;
};

Computation stationAndSatellite(float latitude, float longitude, float satLongitude,
                                std::string satSide) {
    MapCursor readouts;
    readouts.latitude = latitude;
    readouts.longitude = longitude;
    Computation computation;
    prepareStation(computation.station, readouts);
    computation.satellite = {satLongitude, std::move(satSide)};
    return computation;
}

void compute(Computation& c) {
    computeLookAngles(c.results, c.station, c.satellite);
}

std::optional<ErrorCode> computeError(Computation& c) {
    return testing::errorOf([&] { compute(c); });
}

TEST(LookAnglesTest, PrepareStationTakesTheFullReadoutsAndTheConstants) {
    MapCursor readouts;
    readouts.latitude = 60.0f - 0.2702703f;
    readouts.longitude = 100.0f + 0.1408451f;
    EarthStation station;
    prepareStation(station, readouts);
    EXPECT_EQ(station.earthRadius, 3957.0f);
    EXPECT_EQ(station.orbitAltitude, 22245);
    EXPECT_EQ(station.stationLatitude, 60.0f - 0.2702703f);
    EXPECT_EQ(station.stationLongitude, 100.0f + 0.1408451f);
    EXPECT_EQ(station.stationHemisphere, "N");
    EXPECT_EQ(station.stationSide, "W");
}

TEST(LookAnglesTest, ResultsForTheMapsStartingPosition) {
    struct Case {
        float satLongitude;
        const char* satSide;
        float azimuth;
        float elevation;
        float roundedAzimuth;
        float roundedElevation;
    };
    // clang-format off
    const Case cases[] = {
        { 99.0f, "W", 178.84537f,  21.93655f, 178.8f,  21.9f},
        { 99.0f, "E", 158.32474f, -35.29500f, 158.3f, -35.3f},
        { 99.0f, "e", 158.32474f, -35.29500f, 158.3f, -35.3f},
        { 99.0f, "",  158.31102f, -35.29291f, 158.3f, -35.3f},
        {100.0f, "W", 180.00000f,  21.94189f, 180.0f,  21.9f},
        {143.0f, "W", 227.11644f,  12.98158f, 227.1f,  13.0f},
        {150.5f, "W", 234.47635f,   9.98576f, 234.5f,  10.0f},
        {151.0f, "W", 234.95749f,   9.77619f, 235.0f,   9.8f},
        {  1.0f, "W", 262.18387f, -12.95353f, 262.2f, -13.0f},
        { 30.0f, "E", 233.99994f, -26.51180f, 234.0f, -26.5f},
        // A full turn of 360 degrees becomes 2 x 3.1417, not 2 pi.
        {460.0f, "W", 180.01418f,  21.94189f, 180.0f,  21.9f},
    };
    // clang-format on
    for (const Case& c : cases) {
        Computation computation = stationAndSatellite(60.0f, 100.0f, c.satLongitude, c.satSide);
        compute(computation);
        const LookAngleResults& results = computation.results;
        const std::string row = std::to_string(c.satLongitude) + " \"" + c.satSide + "\"";
        EXPECT_EQ(results.piApprox, 3.1417f) << row;
        EXPECT_NEAR(results.azimuth, c.azimuth, 4e-5f) << row;
        EXPECT_NEAR(results.elevation, c.elevation, 4e-5f) << row;

        roundResults(computation.results, 1);
        EXPECT_EQ(results.azimuth, c.roundedAzimuth) << row;
        EXPECT_EQ(results.elevation, c.roundedElevation) << row;
    }
}

TEST(LookAnglesTest, WorkedExampleStepByStep) {
    // From the station and the satellite alone: nothing else needs to be set first.
    const Computation c = stationAndSatellite(60.0f, 100.0f, 99.0f, "W");
    const LookAngleSteps steps = lookAngles(c.station, c.satellite);

    struct Step {
        const char* name;
        float actual;
        float expected;
        float tolerance;
    };
    // clang-format off
    const Step table[] = {
        {"p",                 steps.piApprox,                  3.1417f,   0.0f},
        {"phi",               steps.stationLatitudeRad,     1.0472333f,  3e-7f},
        {"lambda",            steps.stationLongitudeRad,   -1.7453890f,  3e-7f},
        {"sigma",             steps.satelliteRad,          -1.7279350f,  3e-7f},
        {"D",                 steps.relativeLongitude,     -0.0174540f,  1e-7f},
        {"tan(D) / sin(phi)", steps.tangentRatio,          -0.0201558f,  1e-7f},
        {"A",                 steps.azimuthRad,             3.1215470f,  5e-7f},
        {"C",                 steps.centralCosine,            0.49989f,  1e-5f},
        {"slant range",       steps.slantRangeMiles,         24465.15f,  5e-3f},
        {"h^2",               steps.altitudeSquared,      494840032.0f,   0.0f},
        {"d^2",               steps.slantSquared,         598543552.0f, 128.0f},
        {"n",                 steps.halfAngleNumerator,   265960608.0f, 128.0f},
        {"m",                 steps.halfAngleDenominator, 121273792.0f, 128.0f},
        {"psi",               steps.stationAngle,           1.9537281f,  5e-7f},
        {"E",                 steps.elevationRad,           0.3828781f,  5e-7f},
        {"azimuth",           steps.azimuthDeg,             178.84537f,  3e-5f},
        {"elevation",         steps.elevationDeg,            21.93655f,  3e-5f},
    };
    // clang-format on
    for (const Step& s : table) {
        EXPECT_NEAR(s.actual, s.expected, s.tolerance) << s.name;
    }
}

TEST(LookAnglesTest, TheSideRuleInTheWorkingValues) {
    // 99 degrees from the station at 100 W, worked by hand with p = 3.1417: 99p/180 = 1.727935
    // and 100p/180 = 1.7453889. West negates it; east goes through the full turn first,
    // -(2p - 1.727935); any other answer keeps it as east.
    struct Case {
        const char* side;
        float sigma;
        float relative;
    };
    // clang-format off
    const Case cases[] = {
        {"W", -1.7279350f, -0.0174539f},
        {"E", -4.5554650f,  2.8100761f},
        {"?",  1.7279350f, -3.4733239f},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Computation computation = stationAndSatellite(60.0f, 100.0f, 99.0f, c.side);
        const LookAngleSteps steps = lookAngles(computation.station, computation.satellite);
        EXPECT_NEAR(steps.satelliteRad, c.sigma, 2e-6f) << c.side;
        EXPECT_NEAR(steps.relativeLongitude, c.relative, 2e-6f) << c.side;
    }
}

TEST(LookAnglesTest, SatelliteOverTheStationsLongitudeIsExactlySouth) {
    // D = 0: the tangent is 0, A is the half turn p itself, and 180 x p / p comes back as 180.
    const float longitudes[] = {100.0f, 75.5f, 129.87f, 60.0f + 0.1408451f};
    for (float longitude : longitudes) {
        Computation c = stationAndSatellite(42.5f, longitude, longitude, "W");
        compute(c);
        EXPECT_EQ(c.results.azimuth, 180.0f) << longitude;
        roundResults(c.results, 1);
        EXPECT_EQ(c.results.azimuth, 180.0f) << longitude;
    }
}

TEST(LookAnglesTest, OnlyTheFourSideLettersHaveAnEffect) {
    // "W" and "w" make the angle west, "E" and "e" go through the full turn; every other answer
    // leaves the angle as typed, which counts as east.
    auto azimuthFor = [](const char* side) {
        Computation c = stationAndSatellite(45.0f, 90.0f, 120.0f, side);
        compute(c);
        return c.results.azimuth;
    };
    const float west = azimuthFor("W");
    const float eastThroughTurn = azimuthFor("E");
    const float eastAsTyped = azimuthFor("");
    EXPECT_GT(west, 180.0f);
    EXPECT_NE(eastThroughTurn, west);
    EXPECT_NE(eastAsTyped, west);

    struct Case {
        const char* side;
        float expected;
    };
    // clang-format off
    const Case cases[] = {
        {"w",    west},
        {"e",    eastThroughTurn},
        {"X",    eastAsTyped},
        {"EAST", eastAsTyped},
        {"WEST", eastAsTyped},
        {"W ",   eastAsTyped},
        {"ww",   eastAsTyped},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(azimuthFor(c.side), c.expected) << '"' << c.side << '"';
    }
}

TEST(LookAnglesTest, AbsurdLongitudesEndTheRun) {
    struct Case {
        float satLongitude;
        const char* satSide;
        ErrorCode error;
    };
    // clang-format off
    const Case cases[] = {
        {5.5e37f, "W", ErrorCode::Overflow},
        {  6e37f, "E", ErrorCode::Overflow},
        {1.7e38f, "",  ErrorCode::Overflow},
        {   2e9f, "W", ErrorCode::DivisionByZero},
        {   2e9f, "E", ErrorCode::DivisionByZero},
        {5.4e37f, "W", ErrorCode::DivisionByZero},
    };
    // clang-format on
    for (const Case& c : cases) {
        Computation computation = stationAndSatellite(60.0f, 100.0f, c.satLongitude, c.satSide);
        EXPECT_EQ(computeError(computation), c.error) << c.satLongitude << " " << c.satSide;
        // The program's pi is set before the computation fails; nothing it computes is kept.
        EXPECT_EQ(computation.results.piApprox, 3.1417f) << c.satLongitude;
        EXPECT_EQ(computation.results.azimuth, 0.0f) << c.satLongitude;
        EXPECT_EQ(computation.results.slantRange, 0.0f) << c.satLongitude;
    }
}

TEST(LookAnglesTest, ARelativeLongitudeOfAboutNinetyDegreesCanBeADivisionByZero) {
    // From 100 W, a satellite near 10.0031 W lies 89.997 degrees away with the program's pi: D
    // comes out so close to a true quarter turn that |D| x 0.15915494 rounds to exactly 0.25 and
    // the cosine is exactly 0. The six singles from 10.0030756 to 10.0030804 do so (worked out
    // step by step from the rounded operations); their neighbours on either side do not.
    struct Case {
        float satLongitude;
        std::optional<ErrorCode> error;
    };
    // clang-format off
    const Case cases[] = {
        {10.0030746f, std::nullopt},
        {10.0030756f, ErrorCode::DivisionByZero},
        {10.0030775f, ErrorCode::DivisionByZero},
        {10.0030804f, ErrorCode::DivisionByZero},
        {10.0030813f, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        Computation computation = stationAndSatellite(60.0f, 100.0f, c.satLongitude, "W");
        EXPECT_EQ(computeError(computation), c.error) << std::setprecision(9) << c.satLongitude;
    }
}

TEST(LookAnglesTest, RoundingKeepsDecimalPlacesWithHalvesUp) {
    struct Case {
        float decimalPlaces;
        float value;
        float rounded;
    };
    // clang-format off
    const Case cases[] = {
        {1.0f,     12.25f,  12.3f},
        {1.0f,    -12.25f, -12.2f},
        {1.0f, 178.84537f, 178.8f},
        {1.0f,   9.98576f,  10.0f},
        {1.0f,   -35.295f, -35.3f},
        {1.0f,     -0.04f,   0.0f},
        {0.0f,      12.5f,  13.0f},
        {0.0f,     -12.5f, -12.0f},
        {2.0f,  21.93655f, 21.94f},
    };
    // clang-format on
    for (const Case& c : cases) {
        LookAngleResults results;
        results.azimuth = c.value;
        results.elevation = c.value;
        roundResults(results, c.decimalPlaces);
        EXPECT_EQ(results.azimuth, c.rounded) << "azimuth " << c.value << " to " << c.decimalPlaces;
        EXPECT_EQ(results.elevation, c.rounded)
            << "elevation " << c.value << " to " << c.decimalPlaces;
    }
}

}  // namespace
}  // namespace dishaim
