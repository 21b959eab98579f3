// What the 1986 program itself shows for a station and a satellite: its own computation and its
// own rounding (src/lookangles), reached through this one adapter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dishaim {

struct Angles1986 {
    float azimuthDeg = 0;  // as the results screen shows it, one decimal
    float elevationDeg = 0;
};

struct Model1986 {
    std::optional<Angles1986> angles;
    std::string error;  // the run-time error's message when the computation stops
};

// The program's station is in degrees north and degrees west; its satellite is a longitude and
// the side answered, "E" or "W".
Model1986 model1986LookAngles(float latitudeNorthDeg, float longitudeWestDeg,
                              float satelliteLongitudeDeg, std::string_view satelliteSide);

}  // namespace dishaim
