// dishaim in a web page: the calls the page script (web/page.js) makes. The page creates one
// front-end and passes it back with every call; nothing here waits.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "location/cursor_placement.h"
#include "location/map_navigation.h"
#include "platform/display/screen_speech.h"
#include "platform/web/browser_keys.h"
#include "platform/web/page_awaits.h"
#include "platform/web/page_front_end.h"

namespace {

constexpr int kModifierCtrl = 1;
constexpr int kModifierAlt = 2;
constexpr int kModifierShift = 4;
constexpr int kModifierAltGraph = 8;

using dishaim::PageFrontEnd;

dishaim::PageAwait awaitOf(const PageFrontEnd& page) {
    const std::optional<dishaim::ProgramView> program = page.program();
    return dishaim::pageAwait(page.waiting(),
                              program ? program->step() : dishaim::ProgramStep::startUp);
}

// The cursor of the map or the blow-up view, while a cursor is placed.
dishaim::ScreenPoint cursorOf(const PageFrontEnd& page) {
    const dishaim::MapCursor& cursor = page.program()->cursor();
    return {static_cast<double>(cursor.cursorX), static_cast<double>(cursor.cursorY)};
}

// A copy of `text` in memory the page frees with `_free`.
char* copiedText(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

int typeKeys(PageFrontEnd& page, const std::vector<dishaim::KeyPress>& keys) {
    for (const dishaim::KeyPress key : keys) {
        page.pushKey(dishaim::packBrowserKey({dishaim::BrowserKeyKind::key, key}));
    }
    return static_cast<int>(keys.size());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE PageFrontEnd* dishaimCreate() {
    return new PageFrontEnd();
}

// A fetched picture file: its name and its bytes, copied.
EMSCRIPTEN_KEEPALIVE void dishaimAddPicture(PageFrontEnd* page, const char* name,
                                            const std::byte* bytes, int length) {
    page->addPicture(name, std::vector<std::byte>(bytes, bytes + length));
}

EMSCRIPTEN_KEEPALIVE void dishaimStartRun(PageFrontEnd* page, double nowMs) {
    page->startRun(nowMs);
}

EMSCRIPTEN_KEEPALIVE void dishaimPushKey(PageFrontEnd* page, int packed) {
    page->pushKey(packed);
}

// What the page is to do next, by name: "wait" for a key or the next blink, "pause" to hold the
// logo for `dishaimClosingPauseMs`, "ended", or "busy" to pump again soon (see `PumpResult`).
EMSCRIPTEN_KEEPALIVE const char* dishaimPump(PageFrontEnd* page, double nowMs) {
    switch (page->pump(nowMs)) {
        case dishaim::PumpResult::waitForInput:
            return "wait";
        case dishaim::PumpResult::closingPause:
            return "pause";
        case dishaim::PumpResult::ended:
            return "ended";
        case dishaim::PumpResult::busy:
            break;
    }
    return "busy";
}

// How long the logo stays for the closing pause.
EMSCRIPTEN_KEEPALIVE int dishaimClosingPauseMs() {
    return dishaim::kClosingPauseMs;
}

EMSCRIPTEN_KEEPALIVE void dishaimPresent(PageFrontEnd* page, double nowMs) {
    page->present(nowMs);
}

EMSCRIPTEN_KEEPALIVE int dishaimMsUntilBlinkChange(PageFrontEnd* page, double nowMs) {
    return page->msUntilBlinkChange(nowMs);
}

// What the page offers for the program's wait, by name (see `pageAwaitName`).
EMSCRIPTEN_KEEPALIVE const char* dishaimAwaited(PageFrontEnd* page) {
    return pageAwaitName(awaitOf(*page)).data();
}

// Types the keys that bring the cursor of the map or the blow-up view to name the screen point
// (xPx, yPx), in screen pixels from the top left; how many keys, 0 where no cursor is placed.
EMSCRIPTEN_KEEPALIVE int dishaimTypeKeysTowardPoint(PageFrontEnd* page, double xPx, double yPx) {
    const auto view = placementViewOf(awaitOf(*page));
    if (!view) return 0;
    return typeKeys(*page, dishaim::keysToward(*view, cursorOf(*page),
                                               dishaim::cursorNaming(*view, {xPx, yPx})));
}

// Types the keys that bring the cursor of the map or the blow-up view to name the place at
// `latitudeDeg` north and `longitudeDeg` west, as near as its moves go; how many keys.
EMSCRIPTEN_KEEPALIVE int dishaimTypeKeysTowardPlace(PageFrontEnd* page, double latitudeDeg,
                                                    double longitudeDeg) {
    const auto view = placementViewOf(awaitOf(*page));
    if (!view) return 0;
    const dishaim::ScreenPoint target =
        dishaim::cursorForPlace(*view, page->program()->cursor(), latitudeDeg, longitudeDeg);
    return typeKeys(*page, dishaim::keysToward(*view, cursorOf(*page), target));
}

// Whether the map's cursor can stand at the place at `latitudeDeg` north and `longitudeDeg` west.
EMSCRIPTEN_KEEPALIVE int dishaimOnMap(double latitudeDeg, double longitudeDeg) {
    return dishaim::mapReach().contains(latitudeDeg, longitudeDeg) ? 1 : 0;
}

// The screen point the cursor of the map or the blow-up view names: 0 for x, 1 for y; -1 where no
// cursor is placed.
EMSCRIPTEN_KEEPALIVE double dishaimNamedPoint(PageFrontEnd* page, int axis) {
    const auto view = placementViewOf(awaitOf(*page));
    if (!view) return -1;
    const dishaim::ScreenPoint point = dishaim::pointNamedBy(*view, cursorOf(*page));
    return axis == 0 ? point.xPx : point.yPx;
}

// The map or blow-up cursor's position in screen pixels: 0 for x, 1 for y.
EMSCRIPTEN_KEEPALIVE float dishaimCursor(PageFrontEnd* page, int axis) {
    const std::optional<dishaim::ProgramView> program = page->program();
    if (!program) return 0;
    return axis == 0 ? program->cursor().cursorX : program->cursor().cursorY;
}

// The map's or the blow-up view's readouts: 0 the latitude (degrees north), 1 the longitude
// (degrees west).
EMSCRIPTEN_KEEPALIVE float dishaimReadout(PageFrontEnd* page, int axis) {
    const std::optional<dishaim::ProgramView> program = page->program();
    if (!program) return 0;
    return axis == 0 ? program->cursor().latitude : program->cursor().longitude;
}

// The station and the satellite as the program holds them: 0 the station's latitude (degrees
// north), 1 its longitude (degrees west), 2 the satellite's longitude as typed.
EMSCRIPTEN_KEEPALIVE float dishaimStationValue(PageFrontEnd* page, int which) {
    const std::optional<dishaim::ProgramView> program = page->program();
    if (!program) return 0;
    switch (which) {
        case 0:
            return program->station().stationLatitude;
        case 1:
            return program->station().stationLongitude;
        default:
            return program->satellite().satLongitude;
    }
}

// The satellite's side as typed ("E", "W", ...).
EMSCRIPTEN_KEEPALIVE const char* dishaimSatelliteSide(PageFrontEnd* page) {
    const std::optional<dishaim::ProgramView> program = page->program();
    return program ? program->satellite().satSide.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int dishaimExitStatus(PageFrontEnd* page) {
    return page->exitStatus();
}

// How the run ended, by name: "orderly", "error" (a run-time error's report), "break" or
// "stopped".
EMSCRIPTEN_KEEPALIVE const char* dishaimEndKind(PageFrontEnd* page) {
    switch (page->endKind()) {
        case dishaim::EndKind::orderly:
            return "orderly";
        case dishaim::EndKind::runTimeError:
            return "error";
        case dishaim::EndKind::userBreak:
            return "break";
        case dishaim::EndKind::stopped:
            break;
    }
    return "stopped";
}

EMSCRIPTEN_KEEPALIVE const char* dishaimReport(PageFrontEnd* page) {
    return page->report().c_str();
}

// The words on the screen, a line each (see `spokenScreenLines`), in memory the caller frees.
EMSCRIPTEN_KEEPALIVE char* dishaimSpokenText(PageFrontEnd* page) {
    std::string text;
    if (page->program()) {
        for (const std::string& line : dishaim::spokenScreenLines(page->screen())) {
            text += line;
            text += '\n';
        }
    }
    return copiedText(text);
}

// The packed key (see `packBrowserKey`) of a KeyboardEvent's code, key and modifier bits.
EMSCRIPTEN_KEEPALIVE int dishaimTranslateKey(const char* code, const char* key, int modifiers) {
    const dishaim::BrowserKeyEvent event = {code,
                                            key,
                                            (modifiers & kModifierCtrl) != 0,
                                            (modifiers & kModifierAlt) != 0,
                                            (modifiers & kModifierShift) != 0,
                                            (modifiers & kModifierAltGraph) != 0};
    return dishaim::packBrowserKey(dishaim::translateBrowserKey(event));
}
}
