#include "location/blow_up_view.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "console/graphics.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/text_functions.h"
#include "console/text_output.h"
#include "location/cursor_moves.h"
#include "state/call_sites.h"

namespace dishaim {

namespace {

constexpr int kBannerEdgeCode = 124;
constexpr int kBannerFillCode = 129;
constexpr int kBannerInnerWidth = 38;
constexpr std::string_view kBannerMessage = "     STANDBY BLOW UP IN PROGRESS      ";

// The window centre is held where the 121x39 window stays inside the map cursor's range.
constexpr float kCentreLeftPx = 178.0f;
constexpr float kCentreRightPx = 555.0f;
constexpr float kCentreTopPx = 49.0f;
constexpr float kCentreBottomPx = 159.0f;

constexpr float kWindowHalfWidthPx = 60.0f;
constexpr float kWindowHalfHeightPx = 19.0f;

// The redraw walks 125 block columns of 39 blocks; the four beyond the 121 captured read
// elements that are never written and stay blank.
constexpr float kZoomPitchPx = 5.0f;
constexpr float kRedrawLastXPx = 623.0f;
constexpr float kRedrawLastYPx = 190.0f;

constexpr float kCursorStartXPx = 317.0f;
constexpr float kCursorStartYPx = 92.0f;

// The view's own steps: a screen pixel here is about a fifth of a map pixel.
constexpr float kLatitudeStep = 0.05376344f;
constexpr float kLongitudeStep = 0.02808989f;

// Only the arrows move here; as on the map, the letters H P K M share their codes.
// clang-format off
constexpr CursorMove kBlowUpMoves[] = {
    {kArrowUp,    MoveAxis::vertical,   MoveBound::above,   5.0f, -1.0f, kLatitudeStep},
    {kArrowDown,  MoveAxis::vertical,   MoveBound::below, 187.0f,  1.0f, -kLatitudeStep},
    {kArrowLeft,  MoveAxis::horizontal, MoveBound::above,  16.0f, -1.0f, kLongitudeStep},
    {kArrowRight, MoveAxis::horizontal, MoveBound::below, 606.0f,  1.0f, -kLongitudeStep},
};
// clang-format on

constexpr int kAcceptKey = pc_keys::kEnter;

void printLine(Console& console, std::string_view text) {
    beginPrint(console);
    printItem(console, text, ItemEnding::lineEnd);
}

void showBanner(Console& console) {
    const std::string edge = charText(kBannerEdgeCode, call_sites::blowUpBannerEdge);
    const std::string border =
        edge + repeatedText(kBannerInnerWidth, kBannerFillCode, call_sites::blowUpBannerFill) +
        edge;
    const std::string message = edge + std::string(kBannerMessage) + edge;
    moveCursor(console, 1, 1, call_sites::blowUpBannerPlace);
    printLine(console, border);
    printLine(console, message);
    printLine(console, border);
}

// Moves one coordinate of the window centre back onto its range; its readout follows as if the
// cursor had been moved there pixel by pixel.
void clampCoordinate(float& positionPx, float& readout, float& clampShift, float lowPx,
                     float highPx, float degreesPerPx) {
    if (positionPx > highPx) {
        clampShift = positionPx - highPx;
        readout = readout + clampShift * degreesPerPx;
        positionPx = highPx;
    }
    if (positionPx < lowPx) {
        clampShift = lowPx - positionPx;
        readout = readout - clampShift * degreesPerPx;
        positionPx = lowPx;
    }
}

void clampWindowCentre(MapCursor& cursor, BlowUpCapture& capture) {
    clampCoordinate(cursor.cursorX, cursor.longitude, capture.clampShift, kCentreLeftPx,
                    kCentreRightPx, kLongitudePerMapPx);
    clampCoordinate(cursor.cursorY, cursor.latitude, capture.clampShift, kCentreTopPx,
                    kCentreBottomPx, kLatitudePerMapPx);
}

float& captureElement(BlowUpCapture& capture) {
    return capture.captureBuffer[static_cast<std::size_t>(capture.captureIndex)];
}

// The window column by column from the left, each column from the top.
void captureWindow(Console& console, const MapCursor& cursor, BlowUpCapture& capture) {
    const float lastX = cursor.cursorX + kWindowHalfWidthPx;
    const float lastY = cursor.cursorY + kWindowHalfHeightPx;
    for (float x = cursor.cursorX - kWindowHalfWidthPx; x <= lastX; x += 1.0f) {
        for (float y = cursor.cursorY - kWindowHalfHeightPx; y <= lastY; y += 1.0f) {
            const int pixel = readPixel(console, x, y, call_sites::blowUpWindowPixel);
            capture.captureIndex = capture.captureIndex + 1.0f;
            captureElement(capture) = static_cast<float>(pixel);
        }
    }
}

// Every set pixel becomes one block; blocks overlap by one pixel and cancel where they do.
void redrawMagnified(Console& console, BlowUpCapture& capture, const Sprites& sprites) {
    for (float x = 0.0f; x <= kRedrawLastXPx; x += kZoomPitchPx) {
        for (float y = 0.0f; y <= kRedrawLastYPx; y += kZoomPitchPx) {
            capture.captureIndex = capture.captureIndex + 1.0f;
            if (std::round(captureElement(capture)) == 1.0f) {
                drawSpriteXor(console, x, y, sprites.zoomPixelSprite, call_sites::blowUpBlock);
            }
        }
    }
}

void showLabels(Console& console) {
    moveCursor(console, 1, 1, call_sites::blowUpLatitudeLabelPlace);
    printLine(console, "LATITUDE ");
    moveCursor(console, 2, 1, call_sites::blowUpLongitudeLabelPlace);
    printLine(console, "LONGITUDE");
}

}  // namespace

Task<> showBlowUpView(Console& console, MapCursor& cursor, BlowUpCapture& capture,
                      const Sprites& sprites) {
    showBanner(console);
    capture.captureIndex = 0.0f;
    clampWindowCentre(cursor, capture);
    captureWindow(console, cursor, capture);
    clearScreen(console);
    capture.captureIndex = 0.0f;
    redrawMagnified(console, capture, sprites);
    cursor.cursorX = kCursorStartXPx;
    cursor.cursorY = kCursorStartYPx;
    showLabels(console);

    for (;;) {
        cursor.lastKey = co_await pollKey(console);
        if (cursor.lastKey.empty()) {
            drawSpriteXor(console, cursor.cursorX, cursor.cursorY, sprites.cursorSprite,
                          call_sites::blowUpRingShown);
            printReadouts(console, cursor, call_sites::blowUpReadouts);
            drawSpriteXor(console, cursor.cursorX, cursor.cursorY, sprites.cursorSprite,
                          call_sites::blowUpRingHidden);
            continue;
        }
        cursor.keyCode = static_cast<float>(lastKeyCode(cursor.lastKey, call_sites::blowUpKeyCode));
        applyCursorMoves(cursor, kBlowUpMoves);
        if (cursor.keyCode == static_cast<float>(kAcceptKey)) {
            co_return;
        }
    }
}

std::span<const CursorMove> blowUpMoves() {
    return kBlowUpMoves;
}

BlowUpGeometry blowUpGeometry() {
    return {kWindowHalfWidthPx, kWindowHalfHeightPx, kZoomPitchPx,
            kZoomBlockPx,       kCursorStartXPx,     kCursorStartYPx};
}

}  // namespace dishaim
