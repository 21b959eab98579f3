#include "location/map_navigation.h"

#include "console/graphics.h"
#include "console/image_files.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "location/cursor_moves.h"
#include "state/call_sites.h"

namespace dishaim {

namespace {

constexpr float kStartXPx = 331.0f;
constexpr float kStartYPx = 30.0f;
constexpr float kStartLatitude = 60.0f;
constexpr float kStartLongitude = 100.0f;

// The map area: the cursor's fine moves stop at its edges, its coarse moves ten pixels short of
// them.
constexpr float kTopPx = 30.0f;
constexpr float kBottomPx = 178.0f;
constexpr float kLeftPx = 118.0f;
constexpr float kRightPx = 615.0f;
constexpr float kCoarsePx = 10.0f;

// A fine move is one map pixel, a coarse one ten, written to seven digits.
constexpr float kLatitudeFine = kLatitudePerMapPx;
constexpr float kLatitudeCoarse = 2.702703f;
constexpr float kLongitudeFine = kLongitudePerMapPx;
constexpr float kLongitudeCoarse = 1.408451f;

using namespace pc_keys;
using enum MoveAxis;
using enum MoveBound;

// Arrows move one pixel, the digits ten; each stops at the edge of the map area, so a coarse
// move stops short where a fine one still goes. Keys match by their key string's last code, so
// the letters H P K M (72 80 75 77) move as the arrows, Alt+M (scan code 50) as 2.
// clang-format off
constexpr CursorMove kMapMoves[] = {
    {kArrowUp,     vertical,   above, kTopPx,                -1.0f,      kLatitudeFine},
    {digitKey(8),  vertical,   above, kTopPx + kCoarsePx,    -kCoarsePx, kLatitudeCoarse},
    {kArrowDown,   vertical,   below, kBottomPx,             1.0f,       -kLatitudeFine},
    {digitKey(2),  vertical,   below, kBottomPx - kCoarsePx, kCoarsePx,  -kLatitudeCoarse},
    {kArrowLeft,   horizontal, above, kLeftPx,               -1.0f,      kLongitudeFine},
    {digitKey(4),  horizontal, above, kLeftPx + kCoarsePx,   -kCoarsePx, kLongitudeCoarse},
    {kArrowRight,  horizontal, below, kRightPx,              1.0f,       -kLongitudeFine},
    {digitKey(6),  horizontal, below, kRightPx - kCoarsePx,  kCoarsePx,  -kLongitudeCoarse},
};
// clang-format on

constexpr int kAcceptKey = kEnter;  // Ctrl+M too
constexpr int kBlowUpKey = kCtrlV;  // Alt+U too (scan code 22)

// The ring is drawn up and to the right of the map point, so it never leaves the screen.
constexpr float kCursorOffsetXPx = 2.0f;
constexpr float kCursorOffsetYPx = -2.0f;

// The degrees the map shows at a pixel row and column, by its scale (37 pixels make 10 degrees of
// latitude, 71 pixels 10 degrees of longitude) from the start pixel.
double latitudeAtPx(float y) {
    return static_cast<double>(kStartLatitude) - static_cast<double>(y - kStartYPx) * 10.0 / 37.0;
}

double longitudeAtPx(float x) {
    return static_cast<double>(kStartLongitude) - static_cast<double>(x - kStartXPx) * 10.0 / 71.0;
}

}  // namespace

MapReach mapReach() {
    return {latitudeAtPx(kBottomPx), latitudeAtPx(kTopPx), longitudeAtPx(kRightPx),
            longitudeAtPx(kLeftPx)};
}

Task<MapExit> navigateMap(Console& console, MapCursor& cursor, const Sprites& sprites) {
    loadImage(console, "USA.OVL", call_sites::mapPictureLoad);
    setLoadSegment(console, 0);
    cursor.cursorX = kStartXPx;
    cursor.cursorY = kStartYPx;
    cursor.latitude = kStartLatitude;
    cursor.longitude = kStartLongitude;

    for (;;) {
        cursor.lastKey = co_await pollKey(console);
        if (cursor.lastKey.empty()) {
            // The cursor is on the screen only while the readouts are rewritten.
            const float ringX = cursor.cursorX + kCursorOffsetXPx;
            const float ringY = cursor.cursorY + kCursorOffsetYPx;
            drawSpriteXor(console, ringX, ringY, sprites.cursorSprite, call_sites::mapRingShown);
            printReadouts(console, cursor, call_sites::mapReadouts);
            drawSpriteXor(console, ringX, ringY, sprites.cursorSprite, call_sites::mapRingHidden);
            continue;
        }
        cursor.keyCode = static_cast<float>(lastKeyCode(cursor.lastKey, call_sites::mapKeyCode));
        applyCursorMoves(cursor, kMapMoves);
        if (cursor.keyCode == static_cast<float>(kAcceptKey)) {
            co_return MapExit::accepted;
        }
        if (cursor.keyCode == static_cast<float>(kBlowUpKey)) {
            co_return MapExit::blowUpRequested;
        }
    }
}

std::span<const CursorMove> mapMoves() {
    return kMapMoves;
}

}  // namespace dishaim
