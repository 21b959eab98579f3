#include "location/map_navigation.h"

#include "console/graphics.h"
#include "console/image_files.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "location/cursor_moves.h"

namespace dishaim {

namespace {

constexpr float kStartXPx = 331.0f;
constexpr float kStartYPx = 30.0f;
constexpr float kStartLatitude = 60.0f;
constexpr float kStartLongitude = 100.0f;

// A fine move is one map pixel, a coarse one ten, written to seven digits.
constexpr float kLatitudeFine = kLatitudePerMapPx;
constexpr float kLatitudeCoarse = 2.702703f;
constexpr float kLongitudeFine = kLongitudePerMapPx;
constexpr float kLongitudeCoarse = 1.408451f;

using namespace pc_keys;

// Arrows move one pixel, the digits ten; each stops at the edge of the map area, so a coarse
// move stops short where a fine one still goes. Keys match by their key string's last code, so
// the letters H P K M (72 80 75 77) move as the arrows, Alt+M (scan code 50) as 2.
constexpr CursorMove kMapMoves[] = {
    {   kArrowUp,   MoveAxis::vertical, MoveBound::above,  30.0f,  -1.0f,     kLatitudeFine},
    {digitKey(8),   MoveAxis::vertical, MoveBound::above,  40.0f, -10.0f,   kLatitudeCoarse},
    { kArrowDown,   MoveAxis::vertical, MoveBound::below, 178.0f,   1.0f,    -kLatitudeFine},
    {digitKey(2),   MoveAxis::vertical, MoveBound::below, 168.0f,  10.0f,  -kLatitudeCoarse},
    { kArrowLeft, MoveAxis::horizontal, MoveBound::above, 118.0f,  -1.0f,    kLongitudeFine},
    {digitKey(4), MoveAxis::horizontal, MoveBound::above, 128.0f, -10.0f,  kLongitudeCoarse},
    {kArrowRight, MoveAxis::horizontal, MoveBound::below, 615.0f,   1.0f,   -kLongitudeFine},
    {digitKey(6), MoveAxis::horizontal, MoveBound::below, 605.0f,  10.0f, -kLongitudeCoarse},
};

constexpr int kAcceptKey = kEnter;  // Ctrl+M too
constexpr int kBlowUpKey = kCtrlV;  // Alt+U too (scan code 22)

// The ring is drawn up and to the right of the map point, so it never leaves the screen.
constexpr float kCursorOffsetXPx = 2.0f;
constexpr float kCursorOffsetYPx = -2.0f;

}  // namespace

Task<MapExit> navigateMap(Console& console, MapCursor& cursor, const Sprites& sprites) {
    loadImage(console, "USA.OVL");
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
            drawSpriteXor(console, ringX, ringY, sprites.cursorSprite);
            printReadouts(console, cursor);
            drawSpriteXor(console, ringX, ringY, sprites.cursorSprite);
            continue;
        }
        cursor.keyCode = static_cast<float>(lastKeyCode(cursor.lastKey));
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
