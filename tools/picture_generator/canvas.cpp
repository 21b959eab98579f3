/*
 * Turns shapes and text into single pixels, with plot as the one place that drops off-screen
 * pixels and writes to the display memory. Square-unit shapes become lists of points, which are
 * either rounded to pixels and joined by lines or filled row by row. Text takes its own path,
 * drawing each glyph pixel as a small filled rectangle. Outlines and fills take care to touch a
 * pixel once, because an inverting ink would undo itself on a second visit.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/glyphs.h"
#include "console/graphics.h"

namespace dishaim::pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCellPx = 8;

bool onScreen(int x, int y) {
    return x >= 0 && x < kScreenWidthPx && y >= 0 && y < kScreenHeightPx;
}

int nearest(double value) {
    return static_cast<int>(std::lround(value));
}

// Bresenham: one pixel per step along the longer axis, so the line is never doubled; `visit`
// gets each pixel's number along the line (from 0) and its place.
template <typename Visit>
void forEachLinePixel(int x0, int y0, int x1, int y1, const Visit& visit) {
    // dy is kept negative so that one error term serves both axes. From (0, 0) to (4, 2) it starts
    // at 4 - 2 = 2, and the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int index = 0;; ++index) {
        // Visiting before the end test gives a line of zero length its one pixel.
        visit(index, x0, y0);
        if (x0 == x1 && y0 == y1) return;
        // Both tests use the error from before either step, so x and y can move together on a
        // diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

}  // namespace

void plot(ConsoleState& state, int x, int y, Ink ink) {
    if (!onScreen(x, y)) return;
    switch (ink) {
        case Ink::lit:
            setPixelAt(state, x, y, true);
            break;
        case Ink::clear:
            setPixelAt(state, x, y, false);
            break;
        case Ink::invert:
            // Reads the pixel back, so the result depends on how often a caller plots it.
            setPixelAt(state, x, y, !pixelAt(state, x, y));
            break;
    }
}

// Patterns depend on screen coordinates rather than on the shape, so neighbouring fills join
// without a seam.
bool patternLit(Pattern pattern, int x, int y) {
    switch (pattern) {
        case Pattern::solid:
            return true;
        case Pattern::halftone:
            return (x + y) % 2 == 0;
        case Pattern::sparse:
            return y % 2 == 0 && (x + 2 * (y % 4)) % 4 == 0;
        case Pattern::hatch:
            // The lit pixels move two to the left with each row down: 0, 6, 12 on row 0 and 4, 10,
            // 16 on row 1.
            return (x + 2 * y) % 6 == 0;
    }
    return false;
}

void drawLine(ConsoleState& state, int x0, int y0, int x1, int y1, Ink ink) {
    forEachLinePixel(x0, y0, x1, y1, [&](int, int x, int y) { plot(state, x, y, ink); });
}

void drawDottedLine(ConsoleState& state, int x0, int y0, int x1, int y1, int periodPx) {
    forEachLinePixel(x0, y0, x1, y1, [&](int index, int x, int y) {
        // Counts pixels along the line, not distance, so a diagonal's dots lie further apart.
        // periodPx must not be 0.
        if (index % periodPx == 0) plot(state, x, y);
    });
}

SquarePoint squareOf(int x, int y) {
    return {static_cast<double>(x), static_cast<double>(y) * kPixelHeightRatio};
}

int screenX(SquarePoint point) {
    return nearest(point.x);
}

int screenY(SquarePoint point) {
    // Undoes the factor that squareOf applies: a square y of 240 is row 100.
    return nearest(point.y / kPixelHeightRatio);
}

void drawSquareLine(ConsoleState& state, SquarePoint from, SquarePoint to, Ink ink) {
    drawLine(state, screenX(from), screenY(from), screenX(to), screenY(to), ink);
}

void drawDashedSquareLine(ConsoleState& state, SquarePoint from, SquarePoint to, int dashPx) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Rounding down to whole pieces stretches the dashes slightly: 100 units with dashPx 8 give 12
    // pieces of 8.33, of which 6 are drawn. A line shorter than two dashes is a single piece and
    // comes out solid. dashPx must be positive.
    const int pieces = std::max(1, static_cast<int>(length / dashPx));
    for (int piece = 0; piece < pieces; piece += 2) {
        const double start = static_cast<double>(piece) / pieces;
        const double end = static_cast<double>(piece + 1) / pieces;
        drawSquareLine(state, {from.x + (to.x - from.x) * start, from.y + (to.y - from.y) * start},
                       {from.x + (to.x - from.x) * end, from.y + (to.y - from.y) * end});
    }
}

void drawSquarePolyline(ConsoleState& state, const std::vector<SquarePoint>& points, bool closed,
                        Ink ink) {
    if (points.size() < 2) return;
    // Each pixel once, also where segments meet: an inverting ink would otherwise cancel there.
    std::vector<std::pair<int, int>> pixels;
    const auto addLine = [&pixels](int x0, int y0, int x1, int y1) {
        forEachLinePixel(x0, y0, x1, y1, [&pixels](int, int x, int y) {
            // Drops the joint shared by two successive segments; pixels met again later, as where
            // the outline crosses itself, are left to the sort below.
            if (pixels.empty() || pixels.back() != std::pair{x, y}) pixels.emplace_back(x, y);
        });
    };
    for (std::size_t index = 1; index < points.size(); ++index) {
        addLine(screenX(points[index - 1]), screenY(points[index - 1]), screenX(points[index]),
                screenY(points[index]));
    }
    if (closed) {
        addLine(screenX(points.back()), screenY(points.back()), screenX(points.front()),
                screenY(points.front()));
    }
    // std::unique removes only neighbouring duplicates, so equal pixels must first be sorted
    // together. The order of plotting does not matter with a single ink.
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    for (const auto& [x, y] : pixels) plot(state, x, y, ink);
}

void fillSquarePolygon(ConsoleState& state, const std::vector<SquarePoint>& points, Ink ink,
                       Pattern pattern) {
    if (points.size() < 3) return;
    // Going through the screen's rows rather than the polygon's skips the parts above and below
    // the screen.
    for (int y = 0; y < kScreenHeightPx; ++y) {
        const double centreY = static_cast<double>(y) * kPixelHeightRatio;
        std::vector<double> crossings;
        for (std::size_t index = 0; index < points.size(); ++index) {
            const SquarePoint& a = points[index];
            const SquarePoint& b = points[(index + 1) % points.size()];
            // Counting one end as inclusive and the other not makes an edge pair passing through a
            // vertex on this row cross once. Level edges never qualify, so the division by b.y -
            // a.y cannot be by zero.
            if ((a.y <= centreY) != (b.y <= centreY)) {
                crossings.push_back(a.x + (centreY - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // A closed outline crosses a row an even number of times, so sorted crossings pair up as
        // entry and exit; the gap between two pairs is a hole or a notch.
        for (std::size_t index = 0; index + 1 < crossings.size(); index += 2) {
            // Crossings at 10.0 and 20.0 fill x 10 to 19, so a shape 10 wide gets 10 pixels and
            // one that starts at 20.0 does not overlap it.
            const int left = static_cast<int>(std::ceil(crossings[index] - 0.5));
            const int right = static_cast<int>(std::floor(crossings[index + 1] - 0.5));
            for (int x = left; x <= right; ++x) {
                if (patternLit(pattern, x, y)) plot(state, x, y, ink);
            }
        }
    }
}

void drawRectangle(ConsoleState& state, int left, int top, int right, int bottom, Ink ink) {
    for (int x = left; x <= right; ++x) {
        plot(state, x, top, ink);
        // A rectangle one row high would otherwise plot its line twice.
        if (bottom != top) plot(state, x, bottom, ink);
    }
    // The corners already belong to the horizontal lines, so the sides leave them out.
    for (int y = top + 1; y < bottom; ++y) {
        plot(state, left, y, ink);
        if (right != left) plot(state, right, y, ink);
    }
}

void fillRectangle(ConsoleState& state, int left, int top, int right, int bottom, Ink ink,
                   Pattern pattern) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (patternLit(pattern, x, y)) plot(state, x, y, ink);
        }
    }
}

std::vector<SquarePoint> ellipsePoints(SquarePoint centre, double rx, double ry, double turnDegrees,
                                       double fromDegrees, double toDegrees) {
    // Enough points that neighbours are under a pixel apart.
    const double spanDegrees = toDegrees - fromDegrees;
    // The count follows the larger radius: a full circle of radius 60 takes 377 steps and returns
    // 378 points, the last falling on the first. The minimum of 8 gives tiny shapes a usable
    // outline.
    const int steps = std::max(8, static_cast<int>(std::ceil(std::max(rx, ry) * 2.0 * kPi *
                                                             std::abs(spanDegrees) / 360.0)));
    const double turn = turnDegrees * kPi / 180.0;
    std::vector<SquarePoint> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int step = 0; step <= steps; ++step) {
        const double angle =
            (fromDegrees + spanDegrees * static_cast<double>(step) / steps) * kPi / 180.0;
        const double u = rx * std::cos(angle);
        const double v = ry * std::sin(angle);
        // With y growing downwards, this rotation turns clockwise on the screen for positive
        // angles.
        points.push_back({centre.x + u * std::cos(turn) - v * std::sin(turn),
                          centre.y + u * std::sin(turn) + v * std::cos(turn)});
    }
    return points;
}

void drawCircle(ConsoleState& state, SquarePoint centre, double radiusPx, Ink ink) {
    drawSquarePolyline(state, ellipsePoints(centre, radiusPx, radiusPx, 0.0, 0.0, 360.0), true,
                       ink);
}

void fillCircle(ConsoleState& state, SquarePoint centre, double radiusPx, Ink ink,
                Pattern pattern) {
    fillSquarePolygon(state, ellipsePoints(centre, radiusPx, radiusPx, 0.0, 0.0, 360.0), ink,
                      pattern);
}

void drawText(ConsoleState& state, int x, int y, std::string_view text, int scaleX, int scaleY,
              bool opaque) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The cast matters where char is signed: '\xCD' would otherwise be a negative index
        // instead of 205.
        const Glyph& glyph = glyphOf(static_cast<std::uint8_t>(text[index]));
        const int cellLeft = x + static_cast<int>(index) * kCellPx * scaleX;
        for (int row = 0; row < kCellPx; ++row) {
            for (int column = 0; column < kCellPx; ++column) {
                const bool lit = (glyph[static_cast<std::size_t>(row)] & (0x80u >> column)) != 0;
                // Skipping unlit pixels lets the picture show through text that is not opaque.
                if (!lit && !opaque) continue;
                // fillRectangle includes both corners, hence the -1: at scaleX 2, glyph column 3
                // covers offsets 6 and 7 from the cell's left.
                fillRectangle(state, cellLeft + column * scaleX, y + row * scaleY,
                              cellLeft + (column + 1) * scaleX - 1, y + (row + 1) * scaleY - 1,
                              lit ? Ink::lit : Ink::clear);
            }
        }
    }
}

int textWidthPx(std::string_view text, int scaleX) {
    return static_cast<int>(text.size()) * kCellPx * scaleX;
}

void printAt(ConsoleState& state, int row, int column, std::string_view text) {
    // Rows and columns count from 1, so row 25 covers y 192 to 199. The default opaque drawing
    // replaces the old contents of the cells.
    drawText(state, (column - 1) * kCellPx, (row - 1) * kCellPx, text);
}

int centredColumn(std::string_view text) {
    // For 13 characters, (80 - 13) / 2 is 33, so the text starts at column 34 with 33 cells free
    // on its left and 34 on its right.
    return 1 + (kScreenWidthPx / kCellPx - static_cast<int>(text.size())) / 2;
}

void printCentred(ConsoleState& state, int row, std::string_view text) {
    printAt(state, row, centredColumn(text), text);
}

std::string letterSpaced(std::string_view text) {
    std::string spaced;
    for (const char character : text) {
        // n characters become 2n - 1. A blank in the text is spaced like any other character, so
        // words end up three blanks apart.
        if (!spaced.empty()) spaced += ' ';
        spaced += character;
    }
    return spaced;
}

}  // namespace dishaim::pictures
