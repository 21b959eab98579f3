/*
 * Parses the outline file line by line into polylines: a header opens a new polyline, and each
 * point line adds to the latest one. The first malformed line stops the reading, and the caller
 * gets a message with path and line number instead of a partial result.
 */
#include "map_lines.h"

#include <charconv>
#include <fstream>

namespace dishaim::pictures {

namespace {

// The whole text must be consumed: "12.5x", an empty text, or a leading space or plus sign fails.
// A second space between the coordinates or a carriage return at the line's end is thus rejected.
bool parseNumber(std::string_view text, double& value) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc{} && end == text.data() + text.size();
}

// The unsigned target makes a minus sign fail, and a value too large for it fails as well.
bool parseCount(std::string_view text, std::size_t& value) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::optional<std::vector<MapLine>> readMapLines(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<MapLine> lines;
    std::string text;
    std::size_t lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read; blank lines are
    // counted too.
    const auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(file, text)) {
        ++lineNumber;
        if (text.empty()) continue;
        const std::string_view view = text;
        if (view.starts_with("line ")) {
            // Splitting at the last space lets a layer name contain spaces: "line a b 12" gives
            // the layer "a b" and the count 12.
            const std::size_t countSpace = view.rfind(' ');
            MapLine line;
            line.layer = std::string(view.substr(5, countSpace - 5));
            std::size_t count = 0;
            // A last space at index 4 or 5 means that the layer name is missing or empty.
            if (countSpace <= 5 || !parseCount(view.substr(countSpace + 1), count)) {
                return fail("bad line header");
            }
            line.points.reserve(count);
            lines.push_back(std::move(line));
            continue;
        }
        const std::size_t space = view.find(' ');
        if (space == std::string_view::npos) return fail("expected a longitude and a latitude");
        if (lines.empty()) return fail("a point before the first line header");
        GeoPoint point;
        if (!parseNumber(view.substr(0, space), point.longitudeEast) ||
            !parseNumber(view.substr(space + 1), point.latitudeNorth)) {
            return fail("bad coordinates");
        }
        lines.back().points.push_back(point);
    }
    if (lines.empty()) return fail("no lines");
    return lines;
}

}  // namespace dishaim::pictures
