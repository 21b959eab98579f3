// Steering the ring cursor over the map of the United States. The readouts are running sums of
// fixed degree steps, never recomputed from the pixel position.
#pragma once

#include <span>

#include "console/console.h"
#include "location/cursor_moves.h"
#include "state/map_cursor.h"
#include "state/sprites.h"

namespace dishaim {

enum class MapExit { accepted, blowUpRequested };

// How far the map's cursor reaches, in the readouts' degrees: the edges of the map area its moves
// stop at.
struct MapReach {
    double southDeg = 0;  // north latitudes
    double northDeg = 0;
    double eastDegWest = 0;  // west longitudes
    double westDegWest = 0;

    // Whether the cursor can stand at the point, edges included.
    bool contains(double latitudeNorthDeg, double longitudeWestDeg) const {
        return latitudeNorthDeg >= southDeg && latitudeNorthDeg <= northDeg &&
               longitudeWestDeg >= eastDegWest && longitudeWestDeg <= westDegWest;
    }
};

MapReach mapReach();

// Loads the map, resets the cursor and readouts, and steers until Enter or the blow-up key.
Task<MapExit> navigateMap(Console& console, MapCursor& cursor, const Sprites& sprites);

// The map's moves, in the order they are tested on every key.
std::span<const CursorMove> mapMoves();

}  // namespace dishaim
