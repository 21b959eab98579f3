// Azimuth, elevation and slant range of a geostationary satellite seen from the earth station,
// on a spherical earth, in single precision with the order of operations fixed.
#pragma once

#include "app/program_state.h"

namespace dishaim {

// Takes the accepted readouts over as the station's values.
void prepareStation(ProgramState& state);

// The working values of one computation, in the order they are formed (radians unless named
// otherwise), kept so that each step can be checked on its own.
struct LookAngleSteps {
    float stationLatitudeRad = 0;   // phi
    float stationLongitudeRad = 0;  // lambda, east positive
    float satelliteRad = 0;         // sigma, after the side rule
    float relativeLongitude = 0;    // D = lambda - sigma
    float tangentRatio = 0;         // tan(D) / sin(phi)
    float azimuthRad = 0;           // A
    float centralCosine = 0;        // C
    float slantRangeMiles = 0;
    float altitudeSquared = 0;       // h^2
    float slantSquared = 0;          // d^2
    float halfAngleNumerator = 0;    // n
    float halfAngleDenominator = 0;  // m
    float stationAngle = 0;          // psi
    float elevationRad = 0;          // E
    float azimuthDeg = 0;
    float elevationDeg = 0;
};

// Every step of the computation from the station and satellite fields and `piApprox`.
LookAngleSteps traceLookAngles(const ProgramState& state);

// Computes `azimuth`, `elevation` and `slantRange`; "Overflow" or "Division by zero" end the run.
void computeLookAngles(ProgramState& state);

// Rounds `azimuth` and `elevation` to `decimalPlaces` decimals, halves up.
void roundResults(ProgramState& state);

}  // namespace dishaim
