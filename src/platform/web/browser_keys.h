// The browser's keyboard as the PC keyboard: from a `KeyboardEvent` (its `code`, the physical
// key, and its `key`, what the key types in the user's layout) to a key of the keyboard queue, or
// to the break key, by the key rules the window follows too (platform/keys/pc_key_rules.h).
//
// The physical key decides for everything that is not a typed character: Enter, Escape,
// Backspace, Tab, the arrows and the editing keys (with Ctrl: Ctrl+Left, Ctrl+End ...), F1-F10
// (also with Shift, Ctrl or Alt), Ctrl with a letter (code 1-26, never the browser's paste or
// copy) or with a symbol key that has a control code, Alt with a letter or a digit (code 0 and the
// PC scan code). The numeric keypad types its digits when the system's NumLock (with Shift
// turning it round) makes `key` a digit, and its arrow and editing keys otherwise. Any other key
// that types one character types its code page 437 code; AltGr only types characters. Ctrl+Pause
// and Ctrl+ScrollLock are the break key. Keys that are none of these stay the browser's (F11,
// F12, Alt+Tab ...).
#pragma once

#include <cstdint>
#include <string_view>

#include "console/key_queue.h"

namespace dishaim {

struct BrowserKeyEvent {
    std::string_view code;  // KeyboardEvent.code: "KeyV", "ArrowUp", "Numpad8", ...
    std::string_view key;   // KeyboardEvent.key as UTF-8: "v", "ArrowUp", "8", ...
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool altGraph = false;  // KeyboardEvent.getModifierState("AltGraph")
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
