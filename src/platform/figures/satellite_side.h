// The satellite's longitude east positive, for today's figures, from the longitude and the side
// as the 1986 program holds them, its side read by the program's own rule: west for "W" or "w",
// east for any other answer.
#pragma once

#include <string_view>

#include "state/satellite.h"

namespace dishaim {

inline double satelliteLongitudeEast(float longitude, std::string_view side) {
    const bool west = sideOf(side) == SatelliteSide::west;
    return west ? -static_cast<double>(longitude) : static_cast<double>(longitude);
}

}  // namespace dishaim
