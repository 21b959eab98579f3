#include "lookangles/look_angles.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <optional>
#include <string>

#include "console/errors.h"
#include "support/raised_error.h"

namespace dishaim {
namespace {

// A state as the cycle leaves it after `prepareStation` and the satellite prompt.
ProgramState stationAndSatellite(float latitude, float longitude, float satLongitude,
                                 std::string satSide) {
    ProgramState state;
    state.latitude = latitude;
    state.longitude = longitude;
    prepareStation(state);
    state.satLongitude = satLongitude;
    state.satSide = std::move(satSide);
    return state;
}

std::optional<ErrorCode> computeError(ProgramState& state) {
    return testing::errorOf([&] { computeLookAngles(state); });
}

TEST(LookAnglesTest, PrepareStationTakesTheFullReadoutsAndTheConstants) {
    ProgramState state;
    state.latitude = 60.0f - 0.2702703f;
    state.longitude = 100.0f + 0.1408451f;
    prepareStation(state);
    EXPECT_EQ(state.earthRadius, 3957.0f);
    EXPECT_EQ(state.orbitAltitude, 22245);
    EXPECT_EQ(state.stationLatitude, 60.0f - 0.2702703f);
    EXPECT_EQ(state.stationLongitude, 100.0f + 0.1408451f);
    EXPECT_EQ(state.stationHemisphere, "N");
    EXPECT_EQ(state.stationSide, "W");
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
    const Case cases[] = {
        { 99.0f, "W", 178.84537f,  21.93655f, 178.8f,  21.9f},
        { 99.0f, "E", 158.32474f, -35.29500f, 158.3f, -35.3f},
        { 99.0f, "e", 158.32474f, -35.29500f, 158.3f, -35.3f},
        { 99.0f,  "", 158.31102f, -35.29291f, 158.3f, -35.3f},
        {100.0f, "W", 180.00000f,  21.94189f, 180.0f,  21.9f},
        {143.0f, "W", 227.11644f,  12.98158f, 227.1f,  13.0f},
        {150.5f, "W", 234.47635f,   9.98576f, 234.5f,  10.0f},
        {151.0f, "W", 234.95749f,   9.77619f, 235.0f,   9.8f},
        {  1.0f, "W", 262.18387f, -12.95353f, 262.2f, -13.0f},
        { 30.0f, "E", 233.99994f, -26.51180f, 234.0f, -26.5f},
 // A full turn of 360 degrees becomes 2 x 3.1417, not 2 pi.
        {460.0f, "W", 180.01418f,  21.94189f, 180.0f,  21.9f},
    };
    for (const Case& c : cases) {
        ProgramState state = stationAndSatellite(60.0f, 100.0f, c.satLongitude, c.satSide);
        computeLookAngles(state);
        const std::string row = std::to_string(c.satLongitude) + " \"" + c.satSide + "\"";
        EXPECT_EQ(state.piApprox, 3.1417f) << row;
        EXPECT_NEAR(state.azimuth, c.azimuth, 4e-5f) << row;
        EXPECT_NEAR(state.elevation, c.elevation, 4e-5f) << row;

        state.decimalPlaces = 1;
        roundResults(state);
        EXPECT_EQ(state.azimuth, c.roundedAzimuth) << row;
        EXPECT_EQ(state.elevation, c.roundedElevation) << row;
    }
}

TEST(LookAnglesTest, WorkedExampleStepByStep) {
    ProgramState state = stationAndSatellite(60.0f, 100.0f, 99.0f, "W");
    state.piApprox = 3.1417f;
    const LookAngleSteps steps = traceLookAngles(state);

    struct Step {
        const char* name;
        float actual;
        float expected;
        float tolerance;
    };
    const Step table[] = {
        {              "phi",   steps.stationLatitudeRad,   1.0472333f,  3e-7f},
        {           "lambda",  steps.stationLongitudeRad,  -1.7453890f,  3e-7f},
        {            "sigma",         steps.satelliteRad,  -1.7279350f,  3e-7f},
        {                "D",    steps.relativeLongitude,  -0.0174540f,  1e-7f},
        {"tan(D) / sin(phi)",         steps.tangentRatio,  -0.0201558f,  1e-7f},
        {                "A",           steps.azimuthRad,   3.1215470f,  5e-7f},
        {                "C",        steps.centralCosine,     0.49989f,  1e-5f},
        {      "slant range",      steps.slantRangeMiles,    24465.15f,  5e-3f},
        {              "h^2",      steps.altitudeSquared, 494840032.0f,   0.0f},
        {              "d^2",         steps.slantSquared, 598543552.0f, 128.0f},
        {                "n",   steps.halfAngleNumerator, 265960608.0f, 128.0f},
        {                "m", steps.halfAngleDenominator, 121273792.0f, 128.0f},
        {              "psi",         steps.stationAngle,   1.9537281f,  5e-7f},
        {                "E",         steps.elevationRad,   0.3828781f,  5e-7f},
        {          "azimuth",           steps.azimuthDeg,   178.84537f,  3e-5f},
        {        "elevation",         steps.elevationDeg,    21.93655f,  3e-5f},
    };
    for (const Step& s : table) {
        EXPECT_NEAR(s.actual, s.expected, s.tolerance) << s.name;
    }
}

TEST(LookAnglesTest, SatelliteOverTheStationsLongitudeIsExactlySouth) {
    // D = 0: the tangent is 0, A is the half turn p itself, and 180 x p / p comes back as 180.
    const float longitudes[] = {100.0f, 75.5f, 129.87f, 60.0f + 0.1408451f};
    for (float longitude : longitudes) {
        ProgramState state = stationAndSatellite(42.5f, longitude, longitude, "W");
        computeLookAngles(state);
        EXPECT_EQ(state.azimuth, 180.0f) << longitude;
        state.decimalPlaces = 1;
        roundResults(state);
        EXPECT_EQ(state.azimuth, 180.0f) << longitude;
    }
}

TEST(LookAnglesTest, OnlyTheFourSideLettersHaveAnEffect) {
    // "W" and "w" make the angle west, "E" and "e" go through the full turn; every other answer
    // leaves the angle as typed, which counts as east.
    auto azimuthFor = [](const char* side) {
        ProgramState state = stationAndSatellite(45.0f, 90.0f, 120.0f, side);
        computeLookAngles(state);
        return state.azimuth;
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
    const Case cases[] = {
        {   "w",            west},
        {   "e", eastThroughTurn},
        {   "X",     eastAsTyped},
        {"EAST",     eastAsTyped},
        {"WEST",     eastAsTyped},
        {  "W ",     eastAsTyped},
        {  "ww",     eastAsTyped},
    };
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
    const Case cases[] = {
        {5.5e37f, "W",       ErrorCode::Overflow},
        {  6e37f, "E",       ErrorCode::Overflow},
        {1.7e38f,  "",       ErrorCode::Overflow},
        {   2e9f, "W", ErrorCode::DivisionByZero},
        {   2e9f, "E", ErrorCode::DivisionByZero},
        {5.4e37f, "W", ErrorCode::DivisionByZero},
    };
    for (const Case& c : cases) {
        ProgramState state = stationAndSatellite(60.0f, 100.0f, c.satLongitude, c.satSide);
        EXPECT_EQ(computeError(state), c.error) << c.satLongitude << " " << c.satSide;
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
    const Case cases[] = {
        {10.0030746f,              std::nullopt},
        {10.0030756f, ErrorCode::DivisionByZero},
        {10.0030775f, ErrorCode::DivisionByZero},
        {10.0030804f, ErrorCode::DivisionByZero},
        {10.0030813f,              std::nullopt},
    };
    for (const Case& c : cases) {
        ProgramState state = stationAndSatellite(60.0f, 100.0f, c.satLongitude, "W");
        EXPECT_EQ(computeError(state), c.error) << std::setprecision(9) << c.satLongitude;
    }
}

TEST(LookAnglesTest, RoundingKeepsDecimalPlacesWithHalvesUp) {
    struct Case {
        float decimalPlaces;
        float value;
        float rounded;
    };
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
    for (const Case& c : cases) {
        ProgramState state;
        state.decimalPlaces = c.decimalPlaces;
        state.azimuth = c.value;
        state.elevation = c.value;
        roundResults(state);
        EXPECT_EQ(state.azimuth, c.rounded) << "azimuth " << c.value << " to " << c.decimalPlaces;
        EXPECT_EQ(state.elevation, c.rounded)
            << "elevation " << c.value << " to " << c.decimalPlaces;
    }
}

}  // namespace
}  // namespace dishaim
