#include "platform/web/browser_keys.h"

#include "console/code_page_437.h"
#include "platform/common/pc_keys.h"

namespace dishaim {

namespace {

using namespace pc_keys;

struct NamedKey {
    std::string_view code;
    KeyPress plain;
    KeyPress withCtrl;  // code 0 and scan code 0 when Ctrl gives nothing else
};

constexpr KeyPress kNoKey = {0, 0};

constexpr NamedKey kNamedKeys[] = {
    {      "Enter",        {kEnter, 0},                 kNoKey},
    {"NumpadEnter",        {kEnter, 0},                 kNoKey},
    {     "Escape",       {kEscape, 0},                 kNoKey},
    {  "Backspace",    {kBackspace, 0},                 kNoKey},
    {        "Tab",          {kTab, 0},                 kNoKey},
    {    "ArrowUp",       {0, kScanUp},                 kNoKey},
    {  "ArrowDown",     {0, kScanDown},                 kNoKey},
    {  "ArrowLeft",     {0, kScanLeft},     {0, kScanCtrlLeft}},
    { "ArrowRight",    {0, kScanRight},    {0, kScanCtrlRight}},
    {       "Home",     {0, kScanHome},     {0, kScanCtrlHome}},
    {        "End",      {0, kScanEnd},      {0, kScanCtrlEnd}},
    {     "PageUp",   {0, kScanPageUp},                 kNoKey},
    {   "PageDown", {0, kScanPageDown}, {0, kScanCtrlPageDown}},
    {     "Insert",   {0, kScanInsert},                 kNoKey},
    {     "Delete",   {0, kScanDelete},                 kNoKey},
};

// The keypad with NumLock off: the key each of its keys stands for.
struct KeypadKey {
    std::string_view code;
    std::string_view standsFor;
};

constexpr KeypadKey kKeypadKeys[] = {
    {      "Numpad7",       "Home"},
    {      "Numpad8",    "ArrowUp"},
    {      "Numpad9",     "PageUp"},
    {      "Numpad4",  "ArrowLeft"},
    {      "Numpad6", "ArrowRight"},
    {      "Numpad1",        "End"},
    {      "Numpad2",  "ArrowDown"},
    {      "Numpad3",   "PageDown"},
    {      "Numpad0",     "Insert"},
    {"NumpadDecimal",     "Delete"},
};

const NamedKey* namedKeyOf(std::string_view code) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.code == code) return &named;
    }
    return nullptr;
}

BrowserKey ours(KeyPress key) {
    return {BrowserKeyKind::key, key};
}

BrowserKey namedKey(const NamedKey& named, bool ctrl) {
    if (!ctrl) return ours(named.plain);
    if (named.withCtrl.code != 0 || named.withCtrl.scanCode != 0) return ours(named.withCtrl);
    // Ctrl+Enter and the like type the key itself, as the PC's keyboard does for these.
    return ours(named.plain);
}

// The letter of a "KeyA".."KeyZ" code, 0 for any other code.
char letterOfCode(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return code[3];
    }
    return 0;
}

// The function key's number of "F1".."F10", 0 for any other code.
int functionKeyNumber(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
    int number = 0;
    for (const char digit : code.substr(1)) {
        if (digit < '0' || digit > '9') return 0;
        number = number * 10 + (digit - '0');
    }
    return number >= 1 && number <= 10 ? number : 0;
}

// The one Unicode character a UTF-8 `key` holds, or 0 when it holds none or more than one.
char32_t singleCharacter(std::string_view key) {
    if (key.empty()) return 0;
    const auto lead = static_cast<unsigned char>(key[0]);
    std::size_t length = 1;
    char32_t character = lead;
    if (lead >= 0xF0) {
        length = 4;
        character = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        character = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        character = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        return 0;
    }
    if (key.size() != length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        character = (character << 6) | (static_cast<unsigned char>(key[i]) & 0x3Fu);
    }
    return character;
}

// The code page 437 code of a typed character, 0 when the code page has none.
std::uint8_t codeOfCharacter(char32_t character) {
    if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
    for (int code = 128; code < 256; ++code) {
        if (codePage437ToUnicode(static_cast<std::uint8_t>(code)) == character) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return 0;
}

}  // namespace

BrowserKey translateBrowserKey(const BrowserKeyEvent& event) {
    if (event.ctrl && (event.code == "Pause" || event.code == "ScrollLock" ||
                       event.key == "Pause" || event.key == "Cancel")) {
        return {BrowserKeyKind::breakKey, {}};
    }
    // AltGr reports Ctrl and Alt together; what it types is an ordinary character.
    const bool altGr = event.ctrl && event.alt;
    if (!altGr) {
        if (const char letter = letterOfCode(event.code)) {
            if (event.ctrl) return ours({controlCode(letter), 0});
            if (event.alt) return ours({0, letterScanCode(letter)});
        }
    }
    if (const NamedKey* named = namedKeyOf(event.code)) return namedKey(*named, event.ctrl);
    if (const int number = functionKeyNumber(event.code)) {
        return ours({0, static_cast<std::uint8_t>(kScanF1 + number - 1)});
    }
    const char32_t character = singleCharacter(event.key);
    for (const KeypadKey& keypad : kKeypadKeys) {
        if (keypad.code == event.code && character == 0) {
            return namedKey(*namedKeyOf(keypad.standsFor), event.ctrl);
        }
    }
    if (character == 0 || (event.ctrl && !altGr) || (event.alt && !altGr)) return {};
    const std::uint8_t code = codeOfCharacter(character);
    if (code == 0) return {};
    return ours({code, 0});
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
