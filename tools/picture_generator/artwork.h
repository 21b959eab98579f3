// The drawn pieces the designed pictures share: the screen frame, headings, "PRESS ANY KEY", a
// dish on its mount aimed at a point, a satellite, a starry sky and the globe. Sizes and points
// are in square units (see canvas.h), so the drawings keep their shape on the screen.
#pragma once

#include <string_view>

#include "canvas.h"
#include "console/console_state.h"

namespace dishaim::pictures {

// A double line round the whole screen.
void drawScreenFrame(ConsoleState& state);

// A heading on text row `row`, letter-spaced and centred, with a double rule under it.
void drawHeading(ConsoleState& state, int row, std::string_view text);

// A label on text row `row` from `column`, set off as a tab: a frame open at the bottom, in the
// cells round the text (the row above and a column on each side).
void drawLabel(ConsoleState& state, int row, int column, std::string_view text);

// "PRESS ANY KEY" centred on text row `row`, between two short rules.
void drawPressAnyKey(ConsoleState& state, int row);

struct DishShape {
    SquarePoint rimCentre;
    SquarePoint aimedAt;      // the dish's axis points here
    double rimRadius = 60.0;  // half the dish's width
    double groundY = 400.0;   // where the mount stands (square units)
    bool withMount = true;
};

// A parabolic dish seen from the side and a little from the front, with its feed arm and
// receiver at the focus, and (when asked) its post and foot down to the ground. Returns the
// focus, where a beam starts.
SquarePoint drawDish(ConsoleState& state, const DishShape& dish);

// A satellite: a body with a small antenna and two solar panels, `spanPx` wide in all.
void drawSatellite(ConsoleState& state, SquarePoint centre, double spanPx);

// Single-pixel stars scattered over the rectangle, never next to anything already drawn, from a
// fixed sequence so the sky is the same every time.
void drawStars(ConsoleState& state, int left, int top, int right, int bottom, int count,
               unsigned seed);

// The earth with its parallels and meridians, `radius` across (square units).
void drawGlobe(ConsoleState& state, SquarePoint centre, double radius);

}  // namespace dishaim::pictures
