/*
 * Passes C++ calls on to functions of the page's `Module.page` object, through one small
 * JavaScript body for each public function. Nothing is kept on this side, so every answer reflects
 * the page at that moment.
 */
#include "platform/web/page_bridge.h"

#include <emscripten/emscripten.h>

namespace dishaim {

namespace {

// clang-format off
EM_JS(int, jsTakeKey, (), { return Module.page.takeKey(); });
EM_JS(int, jsPeekKey, (), { return Module.page.peekKey(); });
EM_JS(void, jsClearKeys, (), { Module.page.clearKeys(); });
// `await` suspends the C++ caller too: code after this call runs only once the page's promise has
// settled.
EM_ASYNC_JS(void, jsWaitForEvent, (int timeoutMs), { await Module.page.waitForEvent(timeoutMs); });
// `subarray` makes a view of 640 * 200 * 4 = 512000 bytes of the program's memory, not a copy.
EM_JS(void, jsShowFrame, (const std::uint8_t* rgba), {
    Module.page.showFrame(HEAPU8.subarray(rgba, rgba + 640 * 200 * 4));
});
EM_JS(void, jsPlayTone, (int frequencyHz, int durationMs), {
    Module.page.playTone(frequencyHz, durationMs);
});
EM_JS(void, jsShowRunStarted, (), { Module.page.runStarted(); });
// `UTF8ToString` builds a JavaScript string, so the report's characters need to last only for this
// call.
EM_JS(void, jsShowRunEnded, (int exitStatus, const char* report), {
    Module.page.runEnded(exitStatus, UTF8ToString(report));
});
EM_JS(int, jsTakeRestartRequest, (), { return Module.page.takeRestartRequest() ? 1 : 0; });
// clang-format on

}  // namespace

double pageTimeMs() {
    return emscripten_get_now();
}
int takePageKey() {
    return jsTakeKey();
}
int peekPageKey() {
    return jsPeekKey();
}
void clearPageKeys() {
    jsClearKeys();
}
void waitForPageEvent(int timeoutMs) {
    jsWaitForEvent(timeoutMs);
}
void showPageFrame(const std::uint8_t* rgba) {
    jsShowFrame(rgba);
}
void playPageTone(int frequencyHz, int durationMs) {
    jsPlayTone(frequencyHz, durationMs);
}
void showRunStarted() {
    jsShowRunStarted();
}
void showRunEnded(int exitStatus, const std::string& report) {
    jsShowRunEnded(exitStatus, report.c_str());
}
bool takeRestartRequest() {
    return jsTakeRestartRequest() != 0;
}

}  // namespace dishaim
