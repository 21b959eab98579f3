// The station tables beside the program: the ZIP codes (us_zip_places.txt) and the world's places
// (world_places.txt), where they are found, and the place they name near a station.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pointing/station.h"

namespace dishaim {

inline constexpr std::string_view kZipTableFile = "us_zip_places.txt";
inline constexpr std::string_view kPlaceTableFile = "world_places.txt";

// The most of each table that is read: several times what they hold (1.6 MB and 5.2 MB).
inline constexpr std::size_t kMostZipTableBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kMostPlaceTableBytes = 32 * 1024 * 1024;

// How near a known place a station must be to be named after it.
inline constexpr double kNearPlaceKm = 5.0;

// `given` alone when there is one; else the file beside the executable (a built tree) and then in
// share/dishaim beside the executable's bin directory (an installed tree).
std::vector<std::string> stationTablePaths(std::string_view fileName,
                                           const std::optional<std::string>& given,
                                           const std::string& executablePath);

// For each station, "Denver, CO" when it is within kNearPlaceKm of a place of the place table,
// else nothing (also when there is no table); the table is opened once for them all.
std::vector<std::optional<std::string>> placesNear(const std::vector<pointing::Station>& stations,
                                                   const std::string& executablePath);

}  // namespace dishaim
