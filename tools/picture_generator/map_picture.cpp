#include "map_picture.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"

namespace dishaim::pictures {

namespace {

constexpr double kPxPerDegreeWest = 7.1;
constexpr double kPxPerDegreeSouth = 3.7;

// The map is drawn above the legend row.
constexpr int kMapBottomPx = 186;
constexpr int kLegendRow = 25;

// The readout box: the labels and the program's readouts, rows 1-2, columns 1-20.
constexpr int kReadoutRightPx = 20 * 8 + 3;
constexpr int kReadoutBottomPx = 2 * 8 + 1;

// Outline detail finer than this (in pixels) only thickens a 1-pixel line into a clump.
constexpr double kSimplifyTolerancePx = 0.7;
// Closed outlines (islands, small lakes) that fit in a box this small are left out as crumbs.
constexpr double kCrumbWidthPx = 4.0;
constexpr double kCrumbHeightPx = 3.0;

struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;
};

int pixelOf(double value) {
    return static_cast<int>(std::lround(value));
}

double distanceToSegment(const ScreenPoint& p, const ScreenPoint& a, const ScreenPoint& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.0) return std::hypot(p.x - a.x, p.y - a.y);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Douglas-Peucker: keeps the points that stray from the chord by more than the tolerance.
void keepStrayPoints(const std::vector<ScreenPoint>& points, std::size_t first, std::size_t last,
                     std::vector<bool>& kept) {
    if (last <= first + 1) return;
    double farthest = 0.0;
    std::size_t farthestIndex = first;
    for (std::size_t index = first + 1; index < last; ++index) {
        const double distance = distanceToSegment(points[index], points[first], points[last]);
        if (distance > farthest) {
            farthest = distance;
            farthestIndex = index;
        }
    }
    if (farthest <= kSimplifyTolerancePx) return;
    kept[farthestIndex] = true;
    keepStrayPoints(points, first, farthestIndex, kept);
    keepStrayPoints(points, farthestIndex, last, kept);
}

std::vector<ScreenPoint> simplified(const std::vector<ScreenPoint>& points) {
    if (points.size() < 3) return points;
    std::vector<bool> kept(points.size(), false);
    kept.front() = true;
    kept.back() = true;
    if (points.front().x == points.back().x && points.front().y == points.back().y) {
        // A closed ring: split it at its point farthest from the start, so both halves have a
        // chord to measure against.
        std::size_t farthestIndex = 0;
        double farthest = -1.0;
        for (std::size_t index = 1; index + 1 < points.size(); ++index) {
            const double distance =
                std::hypot(points[index].x - points.front().x, points[index].y - points.front().y);
            if (distance > farthest) {
                farthest = distance;
                farthestIndex = index;
            }
        }
        kept[farthestIndex] = true;
        keepStrayPoints(points, 0, farthestIndex, kept);
        keepStrayPoints(points, farthestIndex, points.size() - 1, kept);
    } else {
        keepStrayPoints(points, 0, points.size() - 1, kept);
    }
    std::vector<ScreenPoint> result;
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (kept[index]) result.push_back(points[index]);
    }
    return result;
}

bool isCrumb(const std::vector<ScreenPoint>& points) {
    const bool closed = points.size() > 2 && points.front().x == points.back().x &&
                        points.front().y == points.back().y;
    if (!closed) return false;
    double left = points.front().x;
    double right = left;
    double top = points.front().y;
    double bottom = top;
    for (const ScreenPoint& point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    return right - left < kCrumbWidthPx && bottom - top < kCrumbHeightPx;
}

void drawOutlines(ConsoleState& state, const std::vector<MapLine>& lines) {
    for (const MapLine& line : lines) {
        std::vector<ScreenPoint> points;
        points.reserve(line.points.size());
        for (const GeoPoint& point : line.points) points.push_back({mapXOf(point), mapYOf(point)});
        if (isCrumb(points)) continue;
        const std::vector<ScreenPoint> kept = simplified(points);
        for (std::size_t index = 1; index < kept.size(); ++index) {
            drawLine(state, pixelOf(kept[index - 1].x), pixelOf(kept[index - 1].y),
                     pixelOf(kept[index].x), pixelOf(kept[index].y));
        }
    }
}

}  // namespace

double mapXOf(const GeoPoint& point) {
    return 331.0 + (100.0 + point.longitudeEast) * kPxPerDegreeWest;
}

double mapYOf(const GeoPoint& point) {
    return 30.0 + (60.0 - point.latitudeNorth) * kPxPerDegreeSouth;
}

void drawMapPicture(ConsoleState& state, const std::vector<MapLine>& lines) {
    drawOutlines(state, lines);

    // Below the map: a rule and the key legend.
    fillRectangle(state, 0, kMapBottomPx, kScreenWidthPx - 1, kScreenHeightPx - 1, Ink::clear);
    drawLine(state, 0, kMapBottomPx + 1, kScreenWidthPx - 1, kMapBottomPx + 1);
    constexpr std::string_view kLegend =
        "ARROWS MOVE  8 2 4 6 FAST  CTRL-V/ALT-U BLOW UP  ENTER ACCEPT";
    printAt(state, kLegendRow, 1 + (80 - static_cast<int>(kLegend.size())) / 2, kLegend);

    // Ticks every ten degrees: longitudes on the rule, latitudes on the left edge.
    for (int degreesWest = 60; degreesWest <= 140; degreesWest += 10) {
        const int x = pixelOf(mapXOf({-static_cast<double>(degreesWest), 60.0}));
        drawLine(state, x, kMapBottomPx - 2, x, kMapBottomPx);
    }
    for (int degreesNorth = 20; degreesNorth <= 50; degreesNorth += 10) {
        const int y = pixelOf(mapYOf({-100.0, static_cast<double>(degreesNorth)}));
        drawLine(state, 0, y, 3, y);
    }

    // The readout box at the top left.
    fillRectangle(state, 0, 0, kReadoutRightPx, kReadoutBottomPx, Ink::clear);
    drawLine(state, 0, kReadoutBottomPx, kReadoutRightPx, kReadoutBottomPx);
    drawLine(state, kReadoutRightPx, 0, kReadoutRightPx, kReadoutBottomPx);
    printAt(state, 1, 1, "LATITUDE");
    printAt(state, 2, 1, "LONGITUDE");
}

}  // namespace dishaim::pictures
