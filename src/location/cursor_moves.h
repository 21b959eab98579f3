// The cursor moves of the map and of the blow-up view, as tables, and the pieces of their
// polling loops that both share.
//
// A move belongs to one key and one axis: it applies to every key whose key string ends with the
// same code as that key's (the letters H P K M as the arrows), only while the cursor is strictly
// beyond a limit on that axis, and then adds a whole pixel step to the cursor and a degree step
// to the readout of that axis. The readouts are running sums of these steps. The vertical axis
// moves `cursorY` and `latitude`, the horizontal one `cursorX` and `longitude`. A table is
// tested in its order on every key; the codes of one table differ, so at most one move applies.
#pragma once

#include <span>
#include <string_view>

#include "console/call_site.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "state/map_cursor.h"

namespace dishaim {

// The map's scale: 37 pixels make 10 degrees of latitude, 71 pixels 10 degrees of longitude, to
// seven digits.
inline constexpr float kLatitudePerMapPx = 0.2702703f;
inline constexpr float kLongitudePerMapPx = 0.1408451f;

// The keys of the moves: the arrows, extended keys, and the digits of the top row.
inline constexpr KeyPress kArrowUp = {0, pc_keys::kScanUp};
inline constexpr KeyPress kArrowDown = {0, pc_keys::kScanDown};
inline constexpr KeyPress kArrowLeft = {0, pc_keys::kScanLeft};
inline constexpr KeyPress kArrowRight = {0, pc_keys::kScanRight};
constexpr KeyPress digitKey(int digit) {
    return {pc_keys::digitCode(digit), 0};
}

// The code a key's key string ends with: its character code, or an extended key's scan code.
constexpr int lastCodeOf(KeyPress key) {
    return key.code != 0 ? key.code : key.scanCode;
}

enum class MoveAxis { vertical, horizontal };

// Which side of the limit the cursor must be on for the move to apply.
enum class MoveBound { above, below };

struct CursorMove {
    KeyPress key = {};
    MoveAxis axis = MoveAxis::vertical;
    MoveBound bound = MoveBound::above;
    float limitPx = 0.0f;
    float pixelStep = 0.0f;
    float degreeStep = 0.0f;
};

// Applies every move of `moves` whose key's code is `cursor.keyCode` and whose limit allows it.
void applyCursorMoves(MapCursor& cursor, std::span<const CursorMove> moves);

// The code of the last character of a non-empty key string: for an extended key, its scan code.
int lastKeyCode(std::string_view keyString, const CallSite& site);

// Writes the latitude readout at row 1 and the longitude at row 2, column 15, as "###.##"; the
// text cursor is left at row 3, column 1.
void printReadouts(Console& console, const MapCursor& cursor, const CallSite& site);

}  // namespace dishaim
