// The satellite's side as the 1986 program reads its answer: "W" or "w" is west, any other answer
// (E, e, an empty line, a word) counts as east.
#pragma once

#include <string_view>

namespace dishaim {

// The satellite's longitude, east positive, from the longitude and the side as typed.
inline double satelliteLongitudeEast(float longitude, std::string_view side) {
    const bool west = side == "W" || side == "w";
    return west ? -static_cast<double>(longitude) : static_cast<double>(longitude);
}

}  // namespace dishaim
