// The browser's keyboard as the PC keyboard: one table from a `KeyboardEvent` (its `code`, the
// physical key, and its `key`, what the key types with the layout and modifiers) to a key of the
// keyboard queue, or to the break key.
//
// The physical key decides for everything that is not a typed character: the arrows and the
// editing keys, F1-F10, Ctrl with a letter (code 1-26, never the browser's paste or copy), Alt
// with a letter (code 0 and the letter key's scan code). The numeric keypad follows NumLock, which
// the browser reports through `key`: a digit with NumLock on, an arrow or editing key with it off.
// Anything else that types one character types its code page 437 code. Ctrl+Pause and
// Ctrl+ScrollLock are the break key. Keys that are none of these stay the browser's.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/platform.h"

namespace dishaim {

struct BrowserKeyEvent {
    std::string_view code;  // KeyboardEvent.code: "KeyV", "ArrowUp", "Numpad8", ...
    std::string_view key;   // KeyboardEvent.key as UTF-8: "v", "ArrowUp", "8", ...
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

enum class BrowserKeyKind { notOurs, key, breakKey };

struct BrowserKey {
    BrowserKeyKind kind = BrowserKeyKind::notOurs;
    KeyPress key;
};

// The key a browser key event types.
BrowserKey translateBrowserKey(const BrowserKeyEvent& event);

// The same packed into one number for the page's key queue: -1 for a key that is not ours,
// kPackedBreak for the break key, else code + 256 * scan code.
inline constexpr int kPackedBreak = 0x10000;
int packBrowserKey(const BrowserKey& key);

}  // namespace dishaim
