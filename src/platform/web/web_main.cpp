// dishaim in a web page: the calls the page script (web/page.js) makes. The page creates one
// front-end and passes it back with every call; nothing here waits.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/web/browser_keys.h"
#include "platform/web/page_front_end.h"

namespace {

constexpr int kModifierCtrl = 1;
constexpr int kModifierAlt = 2;
constexpr int kModifierShift = 4;
constexpr int kModifierAltGraph = 8;

using dishaim::PageFrontEnd;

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

// What the page is to do next (see `PumpResult`).
EMSCRIPTEN_KEEPALIVE int dishaimPump(PageFrontEnd* page, double nowMs) {
    return static_cast<int>(page->pump(nowMs));
}

EMSCRIPTEN_KEEPALIVE void dishaimPresent(PageFrontEnd* page, double nowMs) {
    page->present(nowMs);
}

EMSCRIPTEN_KEEPALIVE int dishaimMsUntilBlinkChange(PageFrontEnd* page, double nowMs) {
    return page->msUntilBlinkChange(nowMs);
}

// 0 at a polling loop of the program, 1 at the line editor, 2 otherwise.
EMSCRIPTEN_KEEPALIVE int dishaimWaitKind(PageFrontEnd* page) {
    switch (page->waiting()) {
        case dishaim::WaitKind::keyAtProgramPoll:
            return 0;
        case dishaim::WaitKind::keyAtLineEditor:
            return 1;
        default:
            return 2;
    }
}

// The step that runs: 0 start-up, 1 map, 2 blow-up view, 3 satellite, 4 results, 5 closing.
EMSCRIPTEN_KEEPALIVE int dishaimStep(PageFrontEnd* page) {
    const std::optional<dishaim::ProgramView> program = page->program();
    return program ? static_cast<int>(program->step()) : 0;
}

// The map or blow-up cursor's position in screen pixels: 0 for x, 1 for y.
EMSCRIPTEN_KEEPALIVE float dishaimCursor(PageFrontEnd* page, int axis) {
    const std::optional<dishaim::ProgramView> program = page->program();
    if (!program) return 0;
    return axis == 0 ? program->cursor().cursorX : program->cursor().cursorY;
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

EMSCRIPTEN_KEEPALIVE const char* dishaimReport(PageFrontEnd* page) {
    return page->report().c_str();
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
