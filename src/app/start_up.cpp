#include "app/start_up.h"

#include "app/run_ends.h"
#include "console/errors.h"
#include "console/graphics.h"
#include "console/host_waits.h"
#include "console/image_files.h"
#include "console/keyboard.h"
#include "console/text_output.h"
#include "state/call_sites.h"

namespace dishaim {

namespace {

constexpr float kClosingPauseCount = 4000.0f;
}  // namespace

Task<> startUp(Console& console, Sprites& sprites) {
    // Coordinates are rounded to the nearest pixel, halves away from zero, by every graphics
    // operation itself; there is no other conversion mode to select.
    clearScreen(console);
    setDisplayMode(console, kHighResolutionScreen, kColourBurstOn, {}, {},
                   call_sites::startUpGraphicsMode);

    // The cursor: a 3x3 ring, drawn as an outline box on the cleared screen and captured.
    drawBox(console, 0.0f, 0.0f, 2.0f, 2.0f, false, call_sites::ringCursorBox);
    captureSprite(console, 0.0f, 0.0f, 2.0f, 2.0f, sprites.cursorSprite,
                  call_sites::ringCursorCapture);
    clearScreen(console);

    // The blow-up block: a 6x6 filled box captured with eleven clear columns to its right.
    drawBox(console, 0.0f, 0.0f, kZoomBlockPx - 1.0f, kZoomBlockPx - 1.0f, true,
            call_sites::zoomPixelBox);
    captureSprite(console, 0.0f, 0.0f, 16.0f, 5.0f, sprites.zoomPixelSprite,
                  call_sites::zoomPixelCapture);

    setLoadSegment(console, kDisplaySegment);
    loadImageAt(console, "REDAVOZ.OVL", 0, call_sites::titlePictureLoad);
    co_await waitForKey(console);
    loadImageAt(console, "VUZERI1.OVL", 0, call_sites::firstInstructionsPictureLoad);
    co_await waitForKey(console);
    loadImageAt(console, "DIZUDO2.OVL", 0, call_sites::secondInstructionsPictureLoad);
    co_await waitForKey(console);
}

Task<> closeDown(Console& console, MapCursor& cursor) {
    setDisplayMode(console, kHighResolutionScreen, kColourBurstOn, {}, {},
                   call_sites::closingGraphicsMode);
    setLoadSegment(console, kDisplaySegment);
    loadImageAt(console, "END.OVL", 0, call_sites::closingPictureLoad);
    co_await waitForKey(console);
    loadImageAt(console, "VEKLOGO.OVL", 0, call_sites::logoPictureLoad);

    // The logo stays for a counted pause; an interactive host holds it for a fixed time as well.
    for (cursor.cursorX = 1.0f; cursor.cursorX <= kClosingPauseCount; cursor.cursorX += 1.0f) {
    }
    co_await holdClosingPause(console);
    writeOrderlyEnd(console);
}

}  // namespace dishaim
