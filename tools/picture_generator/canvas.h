// Drawing for the picture generator, straight into the display memory of a ConsoleState.
//
// Pixels are those of the 640x200 two-colour screen (x 0-639 from the left, y 0-199 from the
// top); anything off the screen is dropped. The screen's pixels are 2.4 times as tall as they are
// wide on a 4:3 monitor, so the round shapes take a centre and a horizontal radius in pixels and
// shrink their vertical radius by that factor; `Shape` points are given in square units
// (x as pixels, y as pixels times 2.4) and converted when drawn, so a drawing keeps its
// proportions on the screen. Text uses the display system's 8x8 glyphs, the leftmost pixel in
// the most significant bit. Every text is printed in the character cells, so the screen's text
// (the text dump, the terminal) reads it as characters; only the large lettering of the name is
// drawn with scaled glyphs at a pixel position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console_state.h"

namespace dishaim::pictures {

// How tall a screen pixel is, in widths of a pixel.
inline constexpr double kPixelHeightRatio = 2.4;

// A point in square units: x in pixels, y in pixel widths (screen y times kPixelHeightRatio).
struct SquarePoint {
    double x = 0.0;
    double y = 0.0;
};

enum class Ink { lit, clear, invert };

// Fill patterns for the two-colour screen: every pixel, every other one (a grey), one in eight
// (a light grey), or diagonal hatching.
enum class Pattern { solid, halftone, sparse, hatch };

// Whether the pattern lights the pixel (x, y).
bool patternLit(Pattern pattern, int x, int y);

// Sets, clears or inverts one pixel; off-screen pixels are ignored.
void plot(ConsoleState& state, int x, int y, Ink ink = Ink::lit);

// A 1-pixel straight line, both ends included.
void drawLine(ConsoleState& state, int x0, int y0, int x1, int y1, Ink ink = Ink::lit);

// A line of which only every `periodPx`-th pixel is lit, starting with the first.
void drawDottedLine(ConsoleState& state, int x0, int y0, int x1, int y1, int periodPx);

// A line of dashes `dashPx` long with gaps as long, between two points in square units.
void drawDashedSquareLine(ConsoleState& state, SquarePoint from, SquarePoint to, int dashPx);

// A line between two points in square units.
void drawSquareLine(ConsoleState& state, SquarePoint from, SquarePoint to, Ink ink = Ink::lit);

// A polyline through square-unit points, closed when `closed`.
void drawSquarePolyline(ConsoleState& state, const std::vector<SquarePoint>& points, bool closed,
                        Ink ink = Ink::lit);

// Fills the polygon through square-unit points (even-odd rule, pixel centres inside).
void fillSquarePolygon(ConsoleState& state, const std::vector<SquarePoint>& points,
                       Ink ink = Ink::lit, Pattern pattern = Pattern::solid);

// The rectangle's outline or its whole area, both corners included.
void drawRectangle(ConsoleState& state, int left, int top, int right, int bottom,
                   Ink ink = Ink::lit);
void fillRectangle(ConsoleState& state, int left, int top, int right, int bottom,
                   Ink ink = Ink::lit, Pattern pattern = Pattern::solid);

// An ellipse round (cx, cy) with radii in square units (rx across, ry down), turned by
// `turnDegrees` clockwise, as the points from `fromDegrees` to `toDegrees` of its outline.
std::vector<SquarePoint> ellipsePoints(SquarePoint centre, double rx, double ry, double turnDegrees,
                                       double fromDegrees, double toDegrees);

// A circle of radius `radiusPx` (horizontal pixels) that looks round on the screen.
void drawCircle(ConsoleState& state, SquarePoint centre, double radiusPx, Ink ink = Ink::lit);
void fillCircle(ConsoleState& state, SquarePoint centre, double radiusPx, Ink ink = Ink::lit,
                Pattern pattern = Pattern::solid);

// The square-unit point of a screen pixel, and back (rounded to the nearest pixel).
SquarePoint squareOf(int x, int y);
int screenX(SquarePoint point);
int screenY(SquarePoint point);

// Lettering in the 8x8 glyphs with its top-left corner at (x, y), each glyph pixel drawn as a
// scaleX-by-scaleY block. An opaque text also clears the unlit pixels of its cells.
void drawText(ConsoleState& state, int x, int y, std::string_view text, int scaleX = 1,
              int scaleY = 1, bool opaque = true);

// The width in pixels of a text drawn with `scaleX`.
int textWidthPx(std::string_view text, int scaleX = 1);

// Text in the character cells of the graphics screen, as the console prints it: row 1-25,
// column 1-80.
void printAt(ConsoleState& state, int row, int column, std::string_view text);

// The first column of a text centred on the 80 columns (half a cell to the left when the
// leftover is odd).
int centredColumn(std::string_view text);

// Text centred on the 80 columns of text row `row`.
void printCentred(ConsoleState& state, int row, std::string_view text);

// The text with a blank after every character but the last: a heading as wide as glyphs of
// twice the width, still one character in each cell.
std::string letterSpaced(std::string_view text);

}  // namespace dishaim::pictures
