#include "platform/web/browser_keys.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/keys/pc_key_rules.h"
#include "platform/keys/typed_text.h"

namespace dishaim {

namespace {

using namespace pc_keys;

// The keys the common rules name, by their `code`.
struct NamedCode {
    std::string_view code;
    NamedKey key = NamedKey::none;
};

// clang-format off
constexpr NamedCode kNamedCodes[] = {
    {    "ArrowUp",        NamedKey::up},
    {  "ArrowDown",      NamedKey::down},
    {  "ArrowLeft",      NamedKey::left},
    { "ArrowRight",     NamedKey::right},
    {       "Home",      NamedKey::home},
    {        "End",       NamedKey::end},
    {     "PageUp",    NamedKey::pageUp},
    {   "PageDown",  NamedKey::pageDown},
    {     "Insert",    NamedKey::insert},
    {     "Delete",       NamedKey::del},
    {      "Enter",     NamedKey::enter},
    {"NumpadEnter",     NamedKey::enter},
    {     "Escape",    NamedKey::escape},
    {  "Backspace", NamedKey::backspace},
    {        "Tab",       NamedKey::tab},
};
// clang-format on

// The keypad's digit keys and point, and the symbol keys with control codes of their own, by
// their `code`.
struct CharacterCode {
    std::string_view code;
    char character = 0;
};

// clang-format off
constexpr CharacterCode kKeypadCodes[] = {
    {      "Numpad0", '0'},
    {      "Numpad1", '1'},
    {      "Numpad2", '2'},
    {      "Numpad3", '3'},
    {      "Numpad4", '4'},
    {      "Numpad5", '5'},
    {      "Numpad6", '6'},
    {      "Numpad7", '7'},
    {      "Numpad8", '8'},
    {      "Numpad9", '9'},
    {"NumpadDecimal", '.'},
};
// clang-format on

// clang-format off
constexpr CharacterCode kSymbolCodes[] = {
    { "BracketLeft",  '['},
    {   "Backslash", '\\'},
    {"BracketRight",  ']'},
    {       "Minus",  '-'},
};
// clang-format on

template <typename Entry, std::size_t count>
const Entry* entryOf(const Entry (&table)[count], std::string_view code) {
    for (const Entry& entry : table) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

// The character of a main-block key: "KeyA".."KeyZ", "Digit0".."Digit9" and the symbol keys.
char mainKeyOf(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return code[5];
    }
    if (const CharacterCode* symbol = entryOf(kSymbolCodes, code)) return symbol->character;
    return 0;
}

// The number of "F1".."F10"; 0 for any other code.
int functionNumberOf(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
    int number = 0;
    for (const char digit : code.substr(1)) {
        if (digit < '0' || digit > '9') return 0;
        number = number * 10 + (digit - '0');
    }
    return number;
}

// The one Unicode character a UTF-8 `key` holds, or 0 when it holds none or more than one.
char32_t singleCharacter(std::string_view key) {
    const std::vector<char32_t> typed = typedCharacters(key);
    return typed.size() == 1 ? typed.front() : 0;
}

// The key as the common rules name it: the physical key decides, except for what the keypad
// types, which the system's number lock (with Shift turning it round) puts into `key`.
BoardKey boardKeyOf(const BrowserKeyEvent& event) {
    BoardKey key;
    if (const NamedCode* named = entryOf(kNamedCodes, event.code)) key.named = named->key;
    key.functionNumber = functionNumberOf(event.code);
    if (const CharacterCode* pad = entryOf(kKeypadCodes, event.code)) {
        key.keypad = pad->character;
        const char32_t typed = singleCharacter(event.key);
        if ((typed >= '0' && typed <= '9') || typed == '.') {
            key.keypadTypes = static_cast<char>(typed);
        }
    }
    key.mainKey = mainKeyOf(event.code);
    return key;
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
    // Everything the physical key gives by itself; nothing for keys that type their character.
    if (const auto press = pcKeyPress(boardKeyOf(event), m)) return ours(*press);
    if (m.ctrl || m.alt) return {};
    const char32_t typed = singleCharacter(event.key);
    if (typed == 0) return {};
    if (const auto code = typedCharacterCode(typed)) return ours(character(*code));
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
