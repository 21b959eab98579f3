// The blow-up view: 121x39 map pixels around the cursor redrawn five times larger, with a cursor
// that refines the readouts in steps about a fifth of the map's.
#pragma once

#include "console/console.h"
#include "state/blow_up_capture.h"
#include "state/map_cursor.h"
#include "state/sprites.h"

namespace dishaim {

// Captures around the map's cursor, redraws, and steers that same cursor until Enter.
Task<> showBlowUpView(Console& console, MapCursor& cursor, BlowUpCapture& capture,
                      const Sprites& sprites);

}  // namespace dishaim
