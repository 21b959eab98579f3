// Azimuth, elevation and slant range of a geostationary satellite seen from the earth station,
// on a spherical earth, in single precision with the order of operations fixed.
//
// The computation is a pure function of the station and the satellite (`lookAngles`); the
// program keeps three of its values and the pi it used (`computeLookAngles`), and the results
// screen rounds the two angles it shows (`roundResults`).
#pragma once

#include "state/earth_station.h"
#include "state/look_angle_results.h"
#include "state/map_cursor.h"
#include "state/satellite.h"

namespace dishaim {

// The program's pi, to five digits: every angle, the half and the full turn included, uses it.
inline constexpr float kProgramPi = 3.1417f;

// Takes the accepted readouts over as the station's values, with the earth's and the orbit's
// sizes.
void prepareStation(EarthStation& station, const MapCursor& readouts);

// The working values of one computation, in the order they are formed (radians unless named
// otherwise), so that each step can be checked on its own.
struct LookAngleSteps {
    float piApprox = 0;             // p, the program's pi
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

// Every step of the computation; "Overflow" or "Division by zero" end the run.
LookAngleSteps lookAngles(const EarthStation& station, const Satellite& satellite);

// Sets `piApprox`, then computes `azimuth`, `elevation` and `slantRange`.
void computeLookAngles(LookAngleResults& results, const EarthStation& station,
                       const Satellite& satellite);

// Rounds `azimuth` and `elevation` to `decimalPlaces` decimals (its whole part), halves up.
void roundResults(LookAngleResults& results, float decimalPlaces);

}  // namespace dishaim
