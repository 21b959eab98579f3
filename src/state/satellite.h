// The satellite as the user gave it: its longitude and the side of it, as typed.
#pragma once

#include <string>
#include <string_view>

namespace dishaim {

struct Satellite {
    float satLongitude = 0;  // degrees, at least 1 once asked
    std::string satSide;     // the answer as typed; `sideOf` reads it
};

// How the program reads the side answer: "W" or "w" is west, "E" or "e" east, and any other
// answer (an empty line, a word) is taken as it stands, which counts as east.
enum class SatelliteSide { west, east, otherAnswer };

inline SatelliteSide sideOf(std::string_view answer) {
    if (answer == "W" || answer == "w") return SatelliteSide::west;
    if (answer == "E" || answer == "e") return SatelliteSide::east;
    return SatelliteSide::otherAnswer;
}

}  // namespace dishaim
