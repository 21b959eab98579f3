// The fixed screens at the start and the end of a run: the two sprites made, the title and two
// instruction pictures each until a key; the closing picture until a key, the logo for the
// closing pause, the orderly end.
#pragma once

#include "console/console.h"
#include "state/map_cursor.h"
#include "state/sprites.h"

namespace dishaim {

// Makes the sprites and shows the three start pictures; leaves the graphics mode on.
Task<> startUp(Console& console, Sprites& sprites);

// Shows the closing picture and the logo, then writes the orderly end: the program's last step.
// The pause counts in the map cursor (state/map_cursor.h).
Task<> closeDown(Console& console, MapCursor& cursor);

}  // namespace dishaim
