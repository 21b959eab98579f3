// The map picture "USA.OVL": the outlines of the map data drawn to the program's map geometry,
// x = 331 + (100 - degrees west) * 7.1 and y = 30 + (60 - degrees north) * 3.7, so that the
// cursor's running readouts name the true latitude and longitude of the pixel under it. The
// cursor reaches x 118-615 and y 30-178 (130 to 60 degrees west, 60 to 20 degrees north).
//
// Besides the outlines the picture carries what the program does not print itself: the labels
// "LATITUDE" and "LONGITUDE" in columns 1-9 of rows 1 and 2 (the program writes the readouts from
// column 15, so columns 10-20 stay clear), and a key legend on the bottom row, below the map.
#pragma once

#include <vector>

#include "console/console_state.h"
#include "map_lines.h"

namespace dishaim::pictures {

// The screen position of a point, before rounding to whole pixels.
double mapXOf(const GeoPoint& point);
double mapYOf(const GeoPoint& point);

// Draws the whole map screen into `state`, which starts blank.
void drawMapPicture(ConsoleState& state, const std::vector<MapLine>& lines);

}  // namespace dishaim::pictures
