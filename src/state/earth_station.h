// The earth station (the results screen's "E.S.") as the look angles take it: the accepted
// readouts with their hemisphere and side, and the sizes of the earth and of the orbit.
#pragma once

#include <cstdint>
#include <string>

namespace dishaim {

struct EarthStation {
    float earthRadius = 0;           // miles
    std::int16_t orbitAltitude = 0;  // miles above the surface, a whole number
    float stationLatitude = 0;       // degrees, north as the map only reaches
    float stationLongitude = 0;      // degrees, west as the map only reaches
    std::string stationHemisphere;   // "N"
    std::string stationSide;         // "W"
};

}  // namespace dishaim
