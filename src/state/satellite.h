// The satellite as the user gave it: its longitude and the side of it, as typed.
#pragma once

#include <string>

namespace dishaim {

struct Satellite {
    float satLongitude = 0;  // degrees, at least 1 once asked
    std::string satSide;     // "E" or "W" in either case count; any other answer counts as east
};

}  // namespace dishaim
