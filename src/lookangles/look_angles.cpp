#include "lookangles/look_angles.h"

#include "console/elementary_functions.h"
#include "console/single_arithmetic.h"
#include "state/call_sites.h"

namespace dishaim {

namespace {

constexpr float kEarthRadiusMiles = 3957.0f;
constexpr std::int16_t kOrbitAltitudeMiles = 22245;
constexpr float kHalfTurnDegrees = 180.0f;

}  // namespace

void prepareStation(EarthStation& station, const MapCursor& readouts) {
    station.earthRadius = kEarthRadiusMiles;
    station.orbitAltitude = kOrbitAltitudeMiles;
    station.stationLatitude = readouts.latitude;
    station.stationLongitude = readouts.longitude;
    // The map reaches only north latitudes and west longitudes.
    station.stationHemisphere = "N";
    station.stationSide = "W";
}

LookAngleSteps lookAngles(const EarthStation& station, const Satellite& satellite) {
    LookAngleSteps steps;
    const float p = kProgramPi;
    steps.piApprox = p;
    const float radius = station.earthRadius;
    const auto altitude = static_cast<float>(station.orbitAltitude);  // exact: 22245 < 2^24
    // Degrees become radians with the program's pi; inside the computation east is positive.
    steps.stationLatitudeRad = (p * station.stationLatitude) / kHalfTurnDegrees;
    steps.stationLongitudeRad = -((p * station.stationLongitude) / kHalfTurnDegrees);
    // The one product that a typed longitude can drive past the largest single.
    float satelliteRad =
        checkedMultiply(p, satellite.satLongitude, call_sites::satelliteLongitudeRadians) /
        kHalfTurnDegrees;
    switch (sideOf(satellite.satSide)) {
        case SatelliteSide::west:
            satelliteRad = -satelliteRad;
            break;
        case SatelliteSide::east:
            // Turned into a west angle first, then negated like every west angle.
            satelliteRad = -(2.0f * p - satelliteRad);
            break;
        case SatelliteSide::otherAnswer:
            // The angle stays as it is: the longitude counts as east.
            break;
    }
    steps.satelliteRad = satelliteRad;

    const float relative = steps.stationLongitudeRad - steps.satelliteRad;
    steps.relativeLongitude = relative;

    // The half turn is p, not pi, because the station is in the northern hemisphere.
    steps.tangentRatio = checkedDivide(tangent(relative, call_sites::azimuthRatio),
                                       sine(steps.stationLatitudeRad), call_sites::azimuthRatio);
    steps.azimuthRad = p + arctangent(steps.tangentRatio);

    steps.centralCosine = cosine(relative) * cosine(steps.stationLatitudeRad);

    // Law of cosines in the triangle earth's centre, station, satellite.
    const float orbitRadius = radius + altitude;
    float cosineTerm = radius * (2.0f * orbitRadius);
    cosineTerm = steps.centralCosine * cosineTerm;
    steps.slantRangeMiles = squareRoot((radius * radius - cosineTerm) + orbitRadius * orbitRadius,
                                       call_sites::slantRangeRoot);

    // Half-angle formula for the angle at the station.
    const float slant = steps.slantRangeMiles;
    steps.altitudeSquared = altitude * altitude;
    steps.slantSquared = slant * slant;
    steps.halfAngleNumerator =
        (steps.altitudeSquared - steps.slantSquared) + radius * (2.0f * (slant + altitude));
    steps.halfAngleDenominator =
        (steps.slantSquared - steps.altitudeSquared) + radius * (2.0f * (slant - altitude));
    steps.stationAngle = 2.0f * arctangent(squareRoot(checkedDivide(steps.halfAngleNumerator,
                                                                    steps.halfAngleDenominator,
                                                                    call_sites::stationAngleRoot),
                                                      call_sites::stationAngleRoot));
    steps.elevationRad = steps.stationAngle - (0.5f * p);

    steps.azimuthDeg = (kHalfTurnDegrees * steps.azimuthRad) / p;
    steps.elevationDeg = (kHalfTurnDegrees * steps.elevationRad) / p;
    return steps;
}

void computeLookAngles(LookAngleResults& results, const EarthStation& station,
                       const Satellite& satellite) {
    // The pi is set before the computation, so it stands even when the computation fails.
    results.piApprox = kProgramPi;
    const LookAngleSteps steps = lookAngles(station, satellite);
    results.azimuth = steps.azimuthDeg;
    results.elevation = steps.elevationDeg;
    results.slantRange = steps.slantRangeMiles;
}

void roundResults(LookAngleResults& results, float decimalPlaces) {
    const float scale =
        wholePower(10.0f, static_cast<int>(floorOf(decimalPlaces)), call_sites::roundingScale);
    results.azimuth = floorOf(scale * results.azimuth + 0.5f) / scale;
    results.elevation = floorOf(scale * results.elevation + 0.5f) / scale;
}

}  // namespace dishaim
