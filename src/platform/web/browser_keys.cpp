#include "platform/web/browser_keys.h"

#include <optional>

#include "console/code_page_437.h"
#include "platform/common/pc_keys.h"

namespace dishaim {

namespace {

using namespace pc_keys;

constexpr KeyPress character(std::uint8_t code) {
    return {code, 0};
}
constexpr KeyPress extended(std::uint8_t scanCode) {
    return {0, scanCode};
}

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The editing keys, on their own keys or on the keypad without NumLock: plain and with Ctrl.
struct EditingKey {
    std::string_view code;
    std::uint8_t scanCode = 0;
    std::uint8_t withCtrl = 0;  // 0 when Ctrl changes nothing
};

constexpr EditingKey kEditingKeys[] = {
    {   "ArrowUp",       kScanUp,                 0},
    { "ArrowDown",     kScanDown,                 0},
    { "ArrowLeft",     kScanLeft,     kScanCtrlLeft},
    {"ArrowRight",    kScanRight,    kScanCtrlRight},
    {      "Home",     kScanHome,     kScanCtrlHome},
    {       "End",      kScanEnd,      kScanCtrlEnd},
    {    "PageUp",   kScanPageUp,   kScanCtrlPageUp},
    {  "PageDown", kScanPageDown, kScanCtrlPageDown},
    {    "Insert",   kScanInsert,                 0},
    {    "Delete",   kScanDelete,                 0},
};

// The keypad's digit keys and point, and the editing key under each.
struct KeypadKey {
    std::string_view code;
    std::string_view editing;  // empty for the 5, which has none
};

constexpr KeypadKey kKeypadKeys[] = {
    {      "Numpad0",     "Insert"},
    {      "Numpad1",        "End"},
    {      "Numpad2",  "ArrowDown"},
    {      "Numpad3",   "PageDown"},
    {      "Numpad4",  "ArrowLeft"},
    {      "Numpad5",           ""},
    {      "Numpad6", "ArrowRight"},
    {      "Numpad7",       "Home"},
    {      "Numpad8",    "ArrowUp"},
    {      "Numpad9",     "PageUp"},
    {"NumpadDecimal",     "Delete"},
};

// Ctrl with a key of the top rows that has a control code of its own on the PC.
struct ControlSymbol {
    std::string_view code;
    KeyPress key;
};

constexpr ControlSymbol kControlSymbols[] = {
    { "BracketLeft",          character(27)},
    {   "Backslash",          character(28)},
    {"BracketRight",          character(29)},
    {      "Digit6",          character(30)},
    {       "Minus",          character(31)},
    {      "Digit2", extended(kScanCtrlTwo)},
};

std::optional<KeyPress> editingKeyPress(std::string_view code, const Modifiers& m) {
    for (const EditingKey& key : kEditingKeys) {
        if (key.code != code) continue;
        return extended(m.ctrl && key.withCtrl != 0 ? key.withCtrl : key.scanCode);
    }
    return std::nullopt;
}

// The letter of "KeyA".."KeyZ", or of "Digit0".."Digit9"; 0 for any other code.
char letterOf(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    return 0;
}
char digitOf(std::string_view code) {
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return code[5];
    }
    return 0;
}

std::optional<KeyPress> functionKey(std::string_view code, const Modifiers& m) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
    int number = 0;
    for (const char digit : code.substr(1)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    if (number < 1 || number > 10) return std::nullopt;
    std::uint8_t first = kScanF1;
    if (m.alt) {
        first = kScanAltF1;
    } else if (m.ctrl) {
        first = kScanCtrlF1;
    } else if (m.shift) {
        first = kScanShiftF1;
    }
    return extended(static_cast<std::uint8_t>(first + number - 1));
}

// The one Unicode character a UTF-8 `key` holds, or 0 when it holds none or more than one.
char32_t singleCharacter(std::string_view key) {
    if (key.empty()) return 0;
    const auto lead = static_cast<unsigned char>(key[0]);
    std::size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        return 0;
    }
    if (key.size() != length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(key[i]) & 0x3Fu);
    }
    return value;
}

// The code page 437 code of a typed character, if it has one.
std::optional<std::uint8_t> codeOf(char32_t typed) {
    if (typed >= 0x20 && typed < 0x7F) return static_cast<std::uint8_t>(typed);
    return codePage437CodeAboveAscii(typed);
}

// Everything the physical key gives by itself; nothing for keys that type their character.
std::optional<KeyPress> pressOf(const BrowserKeyEvent& event, const Modifiers& m) {
    for (const KeypadKey& pad : kKeypadKeys) {
        if (pad.code != event.code) continue;
        const char32_t typed = singleCharacter(event.key);
        if (!m.ctrl && !m.alt && typed >= '0' && typed <= '9') return character(typed & 0x7Fu);
        if (!m.ctrl && !m.alt && typed == '.') return character('.');
        return editingKeyPress(pad.editing, m);
    }
    if (auto press = editingKeyPress(event.code, m)) return press;
    if (auto press = functionKey(event.code, m)) return press;
    if (event.code == "Enter" || event.code == "NumpadEnter")
        return character(m.ctrl ? 10 : kEnter);
    if (event.code == "Escape") return character(kEscape);
    if (event.code == "Backspace") return character(m.ctrl ? 127 : kBackspace);
    if (event.code == "Tab") return m.shift ? extended(kScanShiftTab) : character(kTab);
    if (const char letter = letterOf(event.code)) {
        if (m.alt) return extended(letterScanCode(letter));
        if (m.ctrl) return character(controlCode(letter));
        return std::nullopt;
    }
    if (const char digit = digitOf(event.code); digit != 0 && m.alt) {
        return extended(altDigitScanCode(digit));
    }
    if (m.ctrl && !m.alt) {
        for (const ControlSymbol& symbol : kControlSymbols) {
            if (symbol.code == event.code) return symbol.key;
        }
    }
    return std::nullopt;
}

BrowserKey ours(KeyPress key) {
    return {BrowserKeyKind::key, key};
}

}  // namespace

BrowserKey translateBrowserKey(const BrowserKeyEvent& event) {
    if (event.ctrl && (event.code == "Pause" || event.code == "ScrollLock" ||
                       event.key == "Pause" || event.key == "Cancel")) {
        return {BrowserKeyKind::breakKey, {}};
    }
    // AltGr (which some systems report with Ctrl and Alt as well) types characters of the layout.
    const Modifiers m = {event.shift, event.ctrl && !event.altGraph, event.alt && !event.altGraph};
    if (const auto press = pressOf(event, m)) return ours(*press);
    if (m.ctrl || m.alt) return {};
    const char32_t typed = singleCharacter(event.key);
    if (typed == 0) return {};
    if (const auto code = codeOf(typed)) return ours(character(*code));
    return {};
}

int packBrowserKey(const BrowserKey& key) {
    switch (key.kind) {
        case BrowserKeyKind::notOurs:
            return -1;
        case BrowserKeyKind::breakKey:
            return kPackedBreak;
        case BrowserKeyKind::key:
            break;
    }
    return key.key.code + 256 * key.key.scanCode;
}

}  // namespace dishaim
