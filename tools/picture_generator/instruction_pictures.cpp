/*
 * Lays out the two instruction screens, one for the map keys and one for the satellite questions
 * and results. Texts sit on fixed text rows and columns, and the diagrams are fitted into the
 * space beside them, so moving or lengthening a text means checking the diagram next to it.
 * Diagrams mix pixel coordinates with square units, and squareOf is the bridge from the first to
 * the second.
 */
#include <cmath>

#include "artwork.h"
#include "designed_pictures.h"

namespace dishaim::pictures {

namespace {

constexpr int kTextColumn = 4;
constexpr int kTableColumn = 7;

// Each entry takes one row and nothing is wrapped here, so the caller must keep entries short
// enough for the screen and count the rows before placing what follows.
void printLines(ConsoleState& state, int firstRow, int column,
                std::initializer_list<std::string_view> lines) {
    int row = firstRow;
    for (const std::string_view line : lines) printAt(state, row++, column, line);
}

// A key cap: a box with a shadow round the label, `widthCells` cells wide, on text row `row`.
void drawKeyCap(ConsoleState& state, int row, int column, int widthCells, std::string_view label) {
    // Rows and columns count from 1 and cells are 8 pixels square. The box leaves 4 pixels beside
    // the label's cells and 3 above and below: row 10, column 72, width 2 gives x 564 to 587 and y
    // 69 to 82 round cells at 568 to 583 and 72 to 79.
    const int left = (column - 1) * 8 - 4;
    const int top = (row - 1) * 8 - 3;
    const int right = left + widthCells * 8 + 7;
    const int bottom = top + 13;
    drawRectangle(state, left, top, right, bottom);
    // The shadow is one pixel deep below but two wide at the right, since pixels on a 640x200
    // screen are taller than wide.
    drawLine(state, left + 2, bottom + 1, right + 2, bottom + 1);
    drawLine(state, right + 1, top + 1, right + 1, bottom + 1);
    drawLine(state, right + 2, top + 1, right + 2, bottom + 1);
    // The cast keeps the subtraction signed; unsigned arithmetic would wrap for a label longer
    // than the cap.
    printAt(state, row, column + (widthCells - static_cast<int>(label.size())) / 2, label);
}

// The keypad's 8, 4, 6 and 2 with their arrows, as they steer the map cursor.
void drawKeypad(ConsoleState& state, int row, int column) {
    // Caps stand two rows apart, 16 pixels, and a cap with its shadow is 15 high, so one blank
    // pixel row separates them. Closer rows would make them overlap.
    drawKeyCap(state, row, column + 4, 2, "8\x18");
    drawKeyCap(state, row + 2, column, 2, "4\x1B");
    // The literal is split because a hex escape takes every hex digit that follows: "\x1A6" would
    // be read as one character code, not the right arrow and a 6.
    drawKeyCap(state, row + 2, column + 8, 2,
               "\x1A"
               "6");
    drawKeyCap(state, row + 4, column + 4, 2, "2\x19");
    fillCircle(state, squareOf((column + 4) * 8 + 4, (row + 1) * 8 + 4), 3.0);
}

}  // namespace

void drawMapInstructionsPicture(ConsoleState& state) {
    drawScreenFrame(state);
    drawHeading(state, 2, "PLACING YOUR DISH");

    drawLabel(state, 5, kTextColumn, "ON THE MAP");
    printLines(state, 6, kTextColumn,
               {"THE MAP OF THE UNITED STATES SHOWS A SMALL RING, THE CURSOR. THE",
                "LATITUDE AND LONGITUDE UNDER IT STAND AT THE TOP LEFT. STEER THE",
                "RING ONTO THE PLACE WHERE YOUR DISH WILL STAND."});
    // The longest entry has 55 characters and ends in column 61, which leaves room for the keypad
    // drawn from column 68 on the same rows.
    printLines(state, 10, kTableColumn,
               {"ARROW KEYS ........ MOVE ONE DOT",
                "8  2  4  6 ........ MOVE TEN DOTS UP, DOWN, LEFT, RIGHT",
                "KEYPAD ............ ONE DOT WITH NUM LOCK OFF,",
                "                    TEN DOTS WITH NUM LOCK ON",
                "CTRL-V OR ALT-U ... BLOW UP THE MAP ROUND THE RING",
                "ENTER ............. ACCEPT THE PLACE"});
    drawKeypad(state, 10, 68);

    drawLabel(state, 17, kTextColumn, "THE BLOW-UP VIEW");
    printLines(state, 18, kTextColumn,
               {"THE MAP ROUND THE RING IS DRAWN FIVE TIMES LARGER, FOR A FINER PLACE;",
                "THE READOUTS GO ON SHOWING THE TRUE LATITUDE AND LONGITUDE."});
    printLines(state, 21, kTableColumn,
               {"ARROW KEYS ........ MOVE THE RING IN FINE STEPS",
                "ENTER ............. ACCEPT THE PLACE"});

    drawPressAnyKey(state, 24);
}

void drawSatelliteInstructionsPicture(ConsoleState& state) {
    drawScreenFrame(state);
    drawHeading(state, 2, "NAMING THE SATELLITE");

    drawLabel(state, 5, kTextColumn, "THE SATELLITE");
    printLines(state, 6, kTextColumn,
               {"AFTER  DEGREES ?  TYPE THE SATELLITE'S LONGITUDE IN DEGREES AND",
                "PRESS ENTER. IF YOU DO NOT KNOW IT, PRESS ENTER ALONE: THE SATELLITE",
                "GUIDE LISTS THE SATELLITES WITH THEIR LONGITUDES, THEN THE QUESTION",
                "COMES AGAIN. AFTER  (E)AST OR (W)EST ?  ANSWER E OR W AND ENTER."});

    drawLabel(state, 11, kTextColumn, "THE RESULTS");
    // These ten entries fill rows 12 to 21 and stay short, because the compass and the dish occupy
    // the right half of the same rows.
    printLines(
        state, 12, kTextColumn,
        {"AZIMUTH     THE COMPASS DIRECTION TO TURN", "            THE DISH TO, IN DEGREES",
         "            CLOCKWISE FROM TRUE NORTH", "ELEVATION   HOW FAR TO TILT THE DISH UP",
         "            FROM THE HORIZON, IN DEGREES", "BELOW 10 DEGREES OF ELEVATION A WARNING",
         "SAYS THE SATELLITE IS TOO LOW TO AIM AT.", "", "CALCULATE ANOTHER (Y/N) ?  PRESS Y FOR",
         "ANOTHER, ANY OTHER KEY TO FINISH."});

    // A compass card with the azimuth measured from north.
    const SquarePoint compass = squareOf(436, 126);
    const double radius = 44.0;
    drawCircle(state, compass, radius);
    drawCircle(state, compass, radius - 3.0);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        // Equal start and end angles yield the single direction wanted. The tick then runs inward
        // from the inner circle to 0.8 of its radius, from 41 to 32.8.
        const std::vector<SquarePoint> tick =
            ellipsePoints(compass, radius - 3.0, radius - 3.0, 0.0, degrees, degrees);
        drawSquareLine(state, tick.front(),
                       {compass.x + (tick.front().x - compass.x) * 0.8,
                        compass.y + (tick.front().y - compass.y) * 0.8});
    }
    printAt(state, 13, 55, "N");
    printAt(state, 20, 55, "S");
    drawSquareLine(state, compass, {compass.x, compass.y - radius + 3.0});
    // Angles here start at the right and grow clockwise on the screen, with north at -90. The
    // bearing at 40 therefore shows an azimuth of 130 degrees, and the arc below sweeps from -90
    // to the same 40; change both together.
    const std::vector<SquarePoint> bearing =
        ellipsePoints(compass, radius - 8.0, radius - 8.0, 0.0, 40.0, 40.0);
    drawSquareLine(state, compass, bearing.front());
    fillCircle(state, bearing.front(), 3.0);
    drawSquarePolyline(state, ellipsePoints(compass, 18.0, 18.0, 0.0, -90.0, 40.0), false);
    printAt(state, 14, 62, "AZ");

    // The dish over its horizon, tilted up by the elevation.
    const int horizonPx = 162;
    drawLine(state, 500, horizonPx, 628, horizonPx);
    DishShape dish;
    dish.rimCentre = squareOf(528, 146);
    // The one value behind both the aim point and the arc. At 30 degrees the aim point is 96
    // across and about 55.4 up from the rim centre.
    const double elevationDegrees = 30.0;
    const double elevation = elevationDegrees * 3.14159265358979323846 / 180.0;
    dish.aimedAt = {dish.rimCentre.x + 96.0, dish.rimCentre.y - 96.0 * std::tan(elevation)};
    dish.rimRadius = 24.0;
    // Converts the horizon's pixel row to square units so that the dish stands on the line just
    // drawn; only y is used.
    dish.groundY = squareOf(0, horizonPx).y;
    drawDish(state, dish);
    // Both dashed lines start at the rim centre, the vertex of the elevation angle, and not at the
    // focus that drawDish returns. Each is longer than 66, so the arc meets both.
    drawDashedSquareLine(state, dish.rimCentre, dish.aimedAt, 6);
    drawDashedSquareLine(state, dish.rimCentre, {dish.aimedAt.x, dish.rimCentre.y}, 6);
    drawSquarePolyline(
        state, ellipsePoints(dish.rimCentre, 66.0, 66.0, 0.0, -elevationDegrees, 0.0), false);
    printAt(state, 18, 76, "EL");

    drawPressAnyKey(state, 24);
}

}  // namespace dishaim::pictures
