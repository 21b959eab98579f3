// Where `dishaim aim` finds the ZIP code table, and reading it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pointing/place_table.h"

namespace dishaim {

// --places FILE alone; else the table beside the executable (a built tree) and then in
// share/dishaim beside the executable's bin directory (an installed tree).
std::vector<std::string> placeTablePaths(const std::optional<std::string>& placesFile,
                                         const std::string& executablePath);

struct PlaceFileRead {
    std::optional<pointing::PlaceTable> table;
    std::string path;   // the file read
    std::string error;  // one line, when no table was read
};

// The largest table read: the table the program comes with is 1.5 MB.
inline constexpr std::size_t kMostPlaceTableBytes = std::size_t{8} << 20;

// The first of `paths` that exists, read without blocking and within kMostPlaceTableBytes, and
// parsed; a path that exists but cannot be read (no regular file, too large, unreadable) is told
// with its reason rather than passed over.
PlaceFileRead readPlaceTable(const std::vector<std::string>& paths);

}  // namespace dishaim
