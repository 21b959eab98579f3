// The map's outlines as polylines in degrees, read from the plain file that topo_to_lines.mjs
// writes: "line LAYER COUNT", then COUNT lines "LONGITUDE LATITUDE" (degrees east and north).
// Numbers are read without the locale, so a file gives the same lines everywhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dishaim::pictures {

struct GeoPoint {
    double longitudeEast = 0.0;
    double latitudeNorth = 0.0;
};

struct MapLine {
    std::string layer;
    std::vector<GeoPoint> points;
};

// The lines of the file at `path`; nothing when it cannot be read or is malformed (`error` says
// why).
std::optional<std::vector<MapLine>> readMapLines(const std::string& path, std::string& error);

}  // namespace dishaim::pictures
