// Degrees and radians, and azimuths kept in one turn.
#pragma once

#include <cmath>
#include <numbers>

namespace dishaim::pointing {

constexpr double radians(double degrees) {
    return degrees * (std::numbers::pi / 180.0);
}
constexpr double degrees(double radians) {
    return radians * (180.0 / std::numbers::pi);
}
// `degrees` brought into [0, 360); a -0 comes out as 0.
inline double withinOneTurn(double degrees) {
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0) turned += 360.0;
    if (turned >= 360.0) turned -= 360.0;  // a tiny negative angle rounds up to 360
    return turned + 0.0;
}

}  // namespace dishaim::pointing
