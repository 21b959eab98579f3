// The rules that turn a key of the user's keyboard into the PC key the program reads, for every
// front-end alike, whatever the front-end calls its keys.
//
// A front-end names the key that went down in neutral terms (`BoardKey`): one of the named keys
// (the arrows and editing keys, Enter, Escape, Backspace, Tab), a function key F1-F10, a key of
// the numeric keypad with what it types just now, or a key of the main block by its character on
// a US layout without Shift ('a', '7', '[' ...). `pcKeyPress` gives the PC key it makes with the
// modifiers held, or nothing when the key gives nothing by itself; a plain letter or digit is
// then the front-end's typed text.
//
// With Ctrl, Left, Right, Home, End, PgUp and PgDn have keys of their own (the other editing keys
// stay as they are), Enter gives 10 and Backspace 127; Shift+Tab is an extended key. F1-F10 have
// their own codes with Alt, else with Ctrl, else with Shift. Alt with a letter or a top-row digit
// gives its scan code and Ctrl with a letter its control code; Ctrl with [ \ ] 6 - gives 27-31,
// Ctrl with 2 the extended key that carries code 0. The keypad types its digit or point only
// without Ctrl and Alt; otherwise, and when it types nothing (number lock off), it gives the
// editing key printed under it, and its 5 gives nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "console/key_queue.h"

namespace dishaim::pc_keys {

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

enum class NamedKey {
    none,
    up,
    down,
    left,
    right,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    del,
    enter,
    escape,
    backspace,
    tab
};

// A key that went down, named apart from any front-end; a key is one of these kinds.
struct BoardKey {
    NamedKey named = NamedKey::none;
    int functionNumber = 0;  // 1-10 for F1-F10, 0 for any other key
    char keypad = 0;         // a keypad key: '0'-'9' or '.'; 0 for any other key
    char keypadTypes = 0;    // what that keypad key types now: its digit or point, or 0
    char mainKey = 0;        // a key of the main block: its unshifted US character, or 0
};

// The scan codes of an editing key: plain, and with Ctrl (0 where the PC has no Ctrl form).
struct EditingScanCodes {
    std::uint8_t plain = 0;
    std::uint8_t withCtrl = 0;
};

// The scan codes of an arrow or editing key (up ... del); none for the other named keys.
std::optional<EditingScanCodes> editingScanCodes(NamedKey key);

// Shift turns the number lock round for the keypad, as on the PC.
constexpr bool keypadTypesDigits(bool numLock, bool shift) {
    return numLock != shift;
}

// F1-F10 (`number` 1-10) with the modifiers held; nothing for any other number.
std::optional<KeyPress> functionKeyPress(int number, const Modifiers& modifiers);

// The PC key `key` gives with the modifiers held; nothing when it gives none by itself.
std::optional<KeyPress> pcKeyPress(const BoardKey& key, const Modifiers& modifiers);

// The code page 437 code of a typed character: printable ASCII as itself, the rest by the
// character set; nothing for a character the set lacks or a control character.
std::optional<std::uint8_t> typedCharacterCode(char32_t typed);

}  // namespace dishaim::pc_keys
