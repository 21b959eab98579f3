// The texts `dishaim aim` reads its values from: a station, a satellite, a date, lengths, angles
// and a frequency. Pure functions.
#pragma once

#include <optional>
#include <span>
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

// A satellite longitude, east positive: "113W", "113 W", "61.5w", "9E" or signed "-113", "+9".
// A size with neither letter nor sign is refused (the problem kNoSide), but for 0 and 180.
TextReading<double> readSatelliteLongitude(std::string_view text);
inline constexpr std::string_view kNoSide = "has no E, W or sign";

// "YYYY-MM-DD", a day of the Gregorian calendar from 1900 to 2100 (the years the sun's figures
// are made for).
TextReading<pointing::CalendarDate> readDate(std::string_view text);
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;

// A length with its unit, in metres: "60cm", "1.2 m", "25ft", "18in"; the unit is one of
// `units`, in any case, and the length above 0.
struct LengthUnit {
    std::string_view name;
    double metres;
};
inline constexpr LengthUnit kMetres = {"m", 1.0};
inline constexpr LengthUnit kCentimetres = {"cm", 0.01};
inline constexpr LengthUnit kFeet = {"ft", 0.3048};
inline constexpr LengthUnit kInches = {"in", 0.0254};
TextReading<double> readLengthM(std::string_view text, std::span<const LengthUnit> units);

// Degrees from `lowest` to `highest`, a degree sign allowed after them: "22.3", "22.3°".
TextReading<double> readDegrees(std::string_view text, double lowest, double highest);

// A frequency in GHz, "GHz" allowed after it: "11.7", "29.75GHz", from 1 to 100 GHz.
TextReading<double> readFrequencyGHz(std::string_view text);
inline constexpr double kLowestFrequencyGHz = 1.0;
inline constexpr double kHighestFrequencyGHz = 100.0;

}  // namespace dishaim
