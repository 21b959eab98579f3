// dishaim in a web page: the program runs from `main` for as long as the page is open; the page
// script asks `dishaimTranslateKey` what each browser key types.
#include <emscripten/emscripten.h>

#include "platform/web/browser_keys.h"
#include "platform/web/web_platform.h"

namespace {

constexpr int kModifierCtrl = 1;
constexpr int kModifierAlt = 2;
constexpr int kModifierShift = 4;
constexpr int kModifierAltGraph = 8;

}  // namespace

extern "C" {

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

int main() {
    dishaim::runWebFrontEnd();
    return 0;
}
