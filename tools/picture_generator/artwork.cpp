/*
 * Builds the larger motifs from the canvas primitives: dish, satellite and globe are worked out in
 * square units, while frame, stars and text are placed in screen pixels or character cells.
 * Nothing is kept between calls except the display memory in the ConsoleState, so later drawing
 * covers earlier drawing. The dish and the globe rely on that by clearing an area before drawing
 * inside it. The stars read the screen back to avoid lit pixels, so they belong after the pieces
 * they must keep clear of.
 */
#include "artwork.h"

#include <cmath>
#include <string>
#include <vector>

#include "console/graphics.h"

namespace dishaim::pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCellPx = 8;

double degreesOf(double radians) {
    return radians * 180.0 / kPi;
}

// The distance comes out in square units only if `direction` has length 1, which is why drawDish
// normalises its axis first.
SquarePoint along(SquarePoint from, SquarePoint direction, double distance) {
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

SquarePoint plus(SquarePoint a, SquarePoint b) {
    return {a.x + b.x, a.y + b.y};
}

SquarePoint scaled(SquarePoint a, double factor) {
    return {a.x * factor, a.y * factor};
}

// A window that reaches past the screen's edge counts as lit, which keeps stars off the border and
// pixelAt within the screen. With reachX 3, a star at x = 2 is refused because its window starts
// at -1.
bool litNear(const ConsoleState& state, int x, int y, int reachX, int reachY) {
    for (int dy = -reachY; dy <= reachY; ++dy) {
        for (int dx = -reachX; dx <= reachX; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px < 0 || px >= kScreenWidthPx || py < 0 || py >= kScreenHeightPx) return true;
            if (pixelAt(state, px, py)) return true;
        }
    }
    return false;
}

}  // namespace

void drawScreenFrame(ConsoleState& state) {
    drawRectangle(state, 0, 0, kScreenWidthPx - 1, kScreenHeightPx - 1);
    // The inner line is inset 3 columns but 1 row, because a row is 2.4 pixel widths tall.
    drawRectangle(state, 3, 1, kScreenWidthPx - 4, kScreenHeightPx - 2);
}

void drawHeading(ConsoleState& state, int row, std::string_view text) {
    // "DISH" becomes "D I S H", 7 cells from column 37, and its rule covers 9 cells from column
    // 36. Up to 39 characters fit with the whole rule on the screen.
    const std::string spaced = letterSpaced(text);
    const int column = centredColumn(spaced);
    printAt(state, row, column, spaced);
    // A double rule of the box-drawing character, a cell beyond both ends.
    printAt(state, row + 1, column - 1, std::string(spaced.size() + 2, '\xCD'));  // ═
}

// Needs row and column to be at least 2, since the frame starts one cell up and one to the left. A
// 5-character text at column 10 has its sides in columns 9 and 15. The cells are printed opaque,
// so they wipe any drawing beneath them.
void drawLabel(ConsoleState& state, int row, int column, std::string_view text) {
    // The tab is drawn with the box-drawing characters, so it too reads as characters.
    const std::string top = "\xDA" + std::string(text.size(), '\xC4') + "\xBF";  // ┌─┐
    printAt(state, row - 1, column - 1, top);
    printAt(state, row, column - 1, "\xB3");  // │
    printAt(state, row, column, text);
    printAt(state, row, column + static_cast<int>(text.size()), "\xB3");
}

void drawPressAnyKey(ConsoleState& state, int row) {
    constexpr std::string_view kText = "PRESS ANY KEY";
    const int column = centredColumn(kText);
    printAt(state, row, column, kText);
    // The rules run through the fourth pixel row of the text's cells. The 13 characters start at
    // column 34 and cover x 264 to 367, so the rules span 200 to 252 and 379 to 431, equally far
    // from the text.
    const int y = (row - 1) * kCellPx + 3;
    const int textLeft = (column - 1) * kCellPx;
    const int textRight = textLeft + textWidthPx(kText) - 1;
    drawLine(state, textLeft - 64, y, textLeft - 12, y);
    drawLine(state, textRight + 12, y, textRight + 64, y);
}

SquarePoint drawDish(ConsoleState& state, const DishShape& dish) {
    const SquarePoint centre = dish.rimCentre;
    const double dx = dish.aimedAt.x - centre.x;
    const double dy = dish.aimedAt.y - centre.y;
    // The target must differ from the rim's centre, because the offset is divided by this length.
    const double length = std::hypot(dx, dy);
    const SquarePoint axis = {dx / length, dy / length};  // towards the satellite
    // The axis turned a quarter: a dish aimed straight up, (0, -1), gets (1, 0), a level rim with
    // turn 0. With this choice the ellipse angles 0 to 180 lie on the side away from the
    // satellite.
    const SquarePoint across = {-axis.y, axis.x};         // along the rim, as seen
    const double radius = dish.rimRadius;
    const double rimDepth = radius * 0.24;   // how much of the rim's face is seen
    const double bowlDepth = radius * 0.52;  // how far the shell bulges behind the rim
    const double turn = degreesOf(std::atan2(across.y, across.x));

    // The shell behind the rim, in grey: the rim's far half and the bulge of the bowl.
    std::vector<SquarePoint> shell = ellipsePoints(centre, radius, rimDepth, turn, 0.0, 180.0);
    std::vector<SquarePoint> bowl;
    for (int step = 0; step <= 48; ++step) {
        const double t = -1.0 + 2.0 * step / 48.0;
        // A parabola over the rim's width: depth 0 at both ends (t = -1 and 1) and the full
        // bowlDepth in the middle (t = 0).
        bowl.push_back(plus(plus(centre, scaled(across, radius * t)),
                            scaled(axis, -bowlDepth * (1.0 - t * t))));
    }
    // The half ellipse ends at the -across end of the rim, just where the bowl's points begin, so
    // the two join into one closed outline without reordering.
    shell.insert(shell.end(), bowl.begin(), bowl.end());
    fillSquarePolygon(state, shell, Ink::lit, Pattern::halftone);
    drawSquarePolyline(state, bowl, false);

    // The concave face: the rim, clear inside, with a ring halfway in to show its curve.
    const std::vector<SquarePoint> rim = ellipsePoints(centre, radius, rimDepth, turn, 0.0, 360.0);
    // Clearing comes after the grey shell and before the outline: it removes the halftone that
    // falls inside the rim, and the outline then restores the edge.
    fillSquarePolygon(state, rim, Ink::clear);
    drawSquarePolyline(state, rim, true);
    const SquarePoint innerCentre = along(centre, axis, -rimDepth * 0.35);
    const std::vector<SquarePoint> inner =
        ellipsePoints(innerCentre, radius * 0.45, rimDepth * 0.45, turn, 0.0, 360.0);
    // Taking every second point makes the ring fainter than the rim's own line.
    for (std::size_t index = 0; index < inner.size(); index += 2) {
        plot(state, screenX(inner[index]), screenY(inner[index]));
    }

    // Feed arms from the rim's ends to the receiver at the focus.
    const SquarePoint focus = along(centre, axis, radius * 1.05);
    drawSquareLine(state, plus(centre, scaled(across, radius)), focus);
    drawSquareLine(state, plus(centre, scaled(across, -radius)), focus);
    // The third arm starts from the middle of the inner ring, not from the rim.
    drawSquareLine(state, innerCentre, focus);
    fillCircle(state, focus, radius * 0.08);

    if (dish.withMount) {
        // The deepest point of the bowl, where t = 0; the post drops vertically from here whatever
        // the dish's tilt.
        const SquarePoint back = along(centre, axis, -bowlDepth);
        const double postHalf = radius * 0.07;
        // clang-format off
        std::vector<SquarePoint> post = {
            {back.x - postHalf, back.y},
            {back.x + postHalf, back.y},
            {back.x + postHalf, dish.groundY},
            {back.x - postHalf, dish.groundY}
        };
        // clang-format on
        fillSquarePolygon(state, post);
        // The elevation strut from the post up to the shell.
        const SquarePoint strutFoot = {back.x, back.y + (dish.groundY - back.y) * 0.45};
        // At t = 0.55 the bowl is about 0.7 of bowlDepth deep, so stopping at 0.6 puts the strut's
        // end just inside the shell.
        const SquarePoint strutHead =
            plus(plus(centre, scaled(across, radius * 0.55)), scaled(axis, -bowlDepth * 0.6));
        drawSquareLine(state, strutFoot, strutHead);
        // The pivot is a solid disc with a smaller one cleared out of it, so the order of the two
        // matters.
        fillCircle(state, back, radius * 0.11);
        fillCircle(state, back, radius * 0.04, Ink::clear);
        // The foot.
        const double footHalf = radius * 0.45;
        // A trapezoid that narrows upwards: for a radius of 60 it is 54 wide on the ground and
        // about 24 wide 12 units higher.
        fillSquarePolygon(state, {{back.x - footHalf, dish.groundY},
                                  {back.x + footHalf, dish.groundY},
                                  {back.x + footHalf * 0.45, dish.groundY - radius * 0.2},
                                  {back.x - footHalf * 0.45, dish.groundY - radius * 0.2}});
    }
    return focus;
}

// All parts are fractions of the span. For a span of 100 the body is 18 by 26 and each panel runs
// from 15 to 50 units off the centre, which makes up the full width.
void drawSatellite(ConsoleState& state, SquarePoint centre, double spanPx) {
    const double bodyHalfWidth = spanPx * 0.09;
    const double bodyHalfHeight = spanPx * 0.13;
    const double panelHalfHeight = spanPx * 0.08;
    const double panelInner = bodyHalfWidth + spanPx * 0.06;
    const double panelOuter = spanPx * 0.5;

    // The body, grey inside a frame.
    // clang-format off
    const std::vector<SquarePoint> body = {
        {centre.x - bodyHalfWidth, centre.y - bodyHalfHeight},
        {centre.x + bodyHalfWidth, centre.y - bodyHalfHeight},
        {centre.x + bodyHalfWidth, centre.y + bodyHalfHeight},
        {centre.x - bodyHalfWidth, centre.y + bodyHalfHeight}
    };
    // clang-format on
    fillSquarePolygon(state, body, Ink::lit, Pattern::halftone);
    drawSquarePolyline(state, body, true);

    // The two solar panels on their arms, ruled into cells.
    for (const double side : {-1.0, 1.0}) {
        drawSquareLine(state, {centre.x + side * bodyHalfWidth, centre.y},
                       {centre.x + side * panelInner, centre.y});
        // `near` and `far` are measured outwards from the body, so on the left side `far` is the
        // smaller x; the cell formula below works with either sign.
        const double near = centre.x + side * panelInner;
        const double far = centre.x + side * panelOuter;
        // clang-format off
        const std::vector<SquarePoint> panel = {
            {near, centre.y - panelHalfHeight},
            {far,  centre.y - panelHalfHeight},
            {far,  centre.y + panelHalfHeight},
            {near, centre.y + panelHalfHeight}
        };
        // clang-format on
        drawSquarePolyline(state, panel, true);
        const int cells = 5;
        for (int cell = 1; cell < cells; ++cell) {
            // Four dividers and the midline give ten boxes per panel.
            const double x = near + (far - near) * cell / cells;
            drawSquareLine(state, {x, centre.y - panelHalfHeight}, {x, centre.y + panelHalfHeight});
        }
        drawSquareLine(state, {near, centre.y}, {far, centre.y});
    }

    // The antenna dish under the body, facing the earth, and a whip on top.
    const SquarePoint dishCentre = {centre.x, centre.y + bodyHalfHeight + spanPx * 0.03};
    // Angles 0 to 180 are the lower half, as y grows downwards; the fill closes it with a straight
    // edge on top.
    fillSquarePolygon(state,
                      ellipsePoints(dishCentre, spanPx * 0.1, spanPx * 0.06, 0.0, 0.0, 180.0));
    drawSquareLine(state, {centre.x, centre.y - bodyHalfHeight},
                   {centre.x, centre.y - bodyHalfHeight - spanPx * 0.12});
}

// `count` is the number of tries, so crowded areas get fewer stars. The rectangle must be at least
// one pixel wide and high, or the remainders below would divide by zero.
void drawStars(ConsoleState& state, int left, int top, int right, int bottom, int count,
               unsigned seed) {
    // A fixed linear congruential sequence: the same sky on every run and every machine.
    std::uint32_t value = seed;
    const auto next = [&value]() {
        value = value * 1664525u + 1013904223u;
        // The low bits of such a sequence repeat after short periods, so they are dropped.
        return value >> 8;
    };
    const std::uint32_t width = static_cast<std::uint32_t>(right - left + 1);
    const std::uint32_t height = static_cast<std::uint32_t>(bottom - top + 1);
    for (int star = 0; star < count; ++star) {
        const int x = left + static_cast<int>(next() % width);
        const int y = top + static_cast<int>(next() % height);
        // All three numbers are drawn before the test below, so a refused star does not shift the
        // places of the later ones.
        const bool bright = next() % 5 == 0;
        // A bright star has arms one pixel long and therefore looks one column further. Stars
        // plotted earlier in the loop count as lit too, so they also stay apart.
        if (litNear(state, x, y, bright ? 4 : 3, 2)) continue;
        plot(state, x, y);
        if (bright) {
            plot(state, x - 1, y);
            plot(state, x + 1, y);
            plot(state, x, y - 1);
            plot(state, x, y + 1);
        }
    }
}

void drawGlobe(ConsoleState& state, SquarePoint centre, double radius) {
    // The earth seen from 20 degrees above its equator; only the near half of each line shows.
    const double tilt = 20.0 * kPi / 180.0;
    // x points right, y to the north pole and z to the viewer before the tilt. The equator's
    // nearest point (0, 0, radius) lands about 0.34 radius below the centre, and the north pole
    // stays in view.
    const auto project = [&](double latitude, double longitude, bool& visible) {
        const double x = radius * std::cos(latitude) * std::sin(longitude);
        const double y = radius * std::sin(latitude);
        const double z = radius * std::cos(latitude) * std::cos(longitude);
        const double turnedY = y * std::cos(tilt) - z * std::sin(tilt);
        const double turnedZ = y * std::sin(tilt) + z * std::cos(tilt);
        visible = turnedZ >= 0.0;
        return SquarePoint{centre.x + x, centre.y - turnedY};
    };
    // Samples a curve at 97 points and draws the visible stretches separately, so no line is
    // pulled across the disc between two of them. Empty or one-point runs are ignored by
    // drawSquarePolyline.
    const auto drawCurve = [&](auto pointAt) {
        std::vector<SquarePoint> run;
        for (int step = 0; step <= 96; ++step) {
            bool visible = false;
            const SquarePoint point = pointAt(step / 96.0, visible);
            if (visible) {
                run.push_back(point);
            } else {
                drawSquarePolyline(state, run, false);
                run.clear();
            }
        }
        drawSquarePolyline(state, run, false);
    };
    // Wipes whatever lies behind the globe, so it must precede the grid.
    fillCircle(state, centre, radius, Ink::clear);
    for (int parallel = -60; parallel <= 60; parallel += 30) {
        const double latitude = parallel * kPi / 180.0;
        // Starting at the far side keeps the visible part of a parallel in one run.
        drawCurve([&](double t, bool& visible) {
            return project(latitude, -kPi + 2.0 * kPi * t, visible);
        });
    }
    for (int meridian = 0; meridian < 180; meridian += 30) {
        const double longitude = (meridian + 15) * kPi / 180.0;
        // The latitude goes a full turn, past the pole and down the opposite meridian: at
        // longitude 15, latitude 120 is the point 60 north on longitude 195. Six loops therefore
        // give twelve meridians.
        drawCurve([&](double t, bool& visible) {
            return project(-kPi / 2.0 + 2.0 * kPi * t, longitude, visible);
        });
    }
    drawCircle(state, centre, radius);
}

}  // namespace dishaim::pictures
