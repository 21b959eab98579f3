// The blow-up view: 121x39 map pixels around the cursor redrawn five times larger, with a cursor
// that refines the readouts in steps about a fifth of the map's.
#pragma once

#include <span>

#include "console/console.h"
#include "location/cursor_moves.h"
#include "state/blow_up_capture.h"
#include "state/map_cursor.h"
#include "state/sprites.h"

namespace dishaim {

// Captures around the map's cursor, redraws, and steers that same cursor until Enter.
Task<> showBlowUpView(Console& console, MapCursor& cursor, BlowUpCapture& capture,
                      const Sprites& sprites);

// The blow-up view's moves, in the order they are tested on every key.
std::span<const CursorMove> blowUpMoves();

// Where the view draws the map and where its cursor starts. The pixel of window column c and row
// r (from the window's top left) is a square block of `blockPx` with its top-left corner at
// (c, r) times `pitchPx`, a pixel larger than the pitch so that neighbours overlap; the window's
// centre pixel is the one the map cursor stood on. The cursor starts with that pixel's readouts
// at (`cursorStartXPx`, `cursorStartYPx`), up and to the right of the centre block it names.
struct BlowUpGeometry {
    float windowHalfWidthPx = 0;   // the window is twice this and one map pixels wide
    float windowHalfHeightPx = 0;  // and as high
    float pitchPx = 0;
    float blockPx = 0;
    float cursorStartXPx = 0;
    float cursorStartYPx = 0;
};
BlowUpGeometry blowUpGeometry();

}  // namespace dishaim
