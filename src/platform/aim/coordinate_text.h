// The texts `dishaim aim` reads a station, a satellite and a date from. Pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pointing/calendar_date.h"
#include "pointing/station.h"

namespace dishaim {

// A reading that failed says why, in words that follow the value in an error line.
template <typename Value>
struct TextReading {
    std::optional<Value> value;
    std::string problem;  // e.g. "has a latitude beyond ±90°"
};

// "LAT,LON" in degrees, north and east positive ("38.9072,-77.0369"), or with the hemispheres
// as letters after unsigned degrees ("38.9072N,77.0369W"); spaces may stand around the parts.
TextReading<pointing::Station> readStation(std::string_view text);

// A satellite longitude, east positive: "113W", "113 W", "61.5w", "9E" or signed "-113".
TextReading<double> readSatelliteLongitude(std::string_view text);

// "YYYY-MM-DD", a day of the Gregorian calendar.
TextReading<pointing::CalendarDate> readDate(std::string_view text);

}  // namespace dishaim
