// Placing the cursor by pointing at the screen: where the map's or the blow-up view's cursor must
// stand to name the point under a finger, and the keys a person types to bring it there. The
// program knows only keys, so a host that lets a user point types these, and the readouts the
// program then shows are its own running sums.
//
// Screen points are continuous: the pixel (x, y) covers x to x + 1 and y to y + 1. On the map
// the cursor names the map pixel it stands on. In the blow-up view it names a point of the
// magnified picture: at its start the centre block, and from there each of its moves goes a
// fifth of a map pixel's degrees, so it crosses the picture a little slower than the blocks'
// pitch. Everything here follows from the views' own move tables and geometry.
#pragma once

#include <vector>

#include "console/key_queue.h"
#include "state/map_cursor.h"

namespace dishaim {

enum class PlacementView { map, blowUp };

struct ScreenPoint {
    double xPx = 0;
    double yPx = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The cursor position (whole pixels) that names the point shown at `point`; it may lie beyond
// the cursor's reach.
ScreenPoint cursorNaming(PlacementView view, ScreenPoint point);

// The screen point that the cursor at `cursor` names.
ScreenPoint pointNamedBy(PlacementView view, ScreenPoint cursor);

// The cursor position (whole pixels) whose readouts would name the place at `latitudeDeg` north
// and `longitudeDeg` west, reckoned from the cursor's position and readouts by the view's steps.
ScreenPoint cursorForPlace(PlacementView view, const MapCursor& cursor, double latitudeDeg,
                           double longitudeDeg);

// The keys that take the cursor from `from` toward `to` by the view's own moves: the vertical
// axis first, on each the larger moves while no more than what remains and while their limits
// let them, then the smaller ones; the cursor stops where the limits stop it.
std::vector<KeyPress> keysToward(PlacementView view, ScreenPoint from, ScreenPoint to);

}  // namespace dishaim
