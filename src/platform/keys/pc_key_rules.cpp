/*
 * Maps a pressed key and the modifiers held to the character or scan code a PC keyboard gives.
 * `pcKeyPress` settles keypad keys first, then tries the named, function and main block rules in
 * turn and takes the first answer. A keypad key that types nothing is turned into an editing key
 * and follows the named keys' path. No state is kept between calls, and an empty result means that
 * no rule applied.
 */
#include "platform/keys/pc_key_rules.h"

#include "console/code_page_437.h"
#include "console/key_codes.h"

namespace dishaim::pc_keys {

namespace {

// The editing key printed under each keypad key: 0-9 and the point.
NamedKey keypadEditingKey(char keypad) {
    switch (keypad) {
        case '0':
            return NamedKey::insert;
        case '1':
            return NamedKey::end;
        case '2':
            return NamedKey::down;
        case '3':
            return NamedKey::pageDown;
        case '4':
            return NamedKey::left;
        case '6':
            return NamedKey::right;
        case '7':
            return NamedKey::home;
        case '8':
            return NamedKey::up;
        case '9':
            return NamedKey::pageUp;
        case '.':
            return NamedKey::del;
        default:
            // The keypad's 5 ends up here, and `none` makes no press in `namedKeyPress`.
            return NamedKey::none;
    }
}

std::optional<KeyPress> namedKeyPress(NamedKey key, const Modifiers& m) {
    if (const auto codes = editingScanCodes(key)) {
        // A zero `withCtrl` falls back to the plain code, so Ctrl+Up gives the same press as Up,
        // while Ctrl+Left gives its own.
        return extended(m.ctrl && codes->withCtrl != 0 ? codes->withCtrl : codes->plain);
    }
    switch (key) {
        case NamedKey::enter:
            return character(m.ctrl ? 10 : kEnter);
        case NamedKey::escape:
            return character(kEscape);
        case NamedKey::backspace:
            return character(m.ctrl ? 127 : kBackspace);
        case NamedKey::tab:
            return m.shift ? extended(kScanShiftTab) : character(kTab);
        default:
            return std::nullopt;
    }
}

// Ctrl with a key of the top rows that has a control code of its own on the PC.
std::optional<KeyPress> controlSymbolPress(char mainKey) {
    switch (mainKey) {
        case '[':
            return character(27);
        case '\\':
            return character(28);
        case ']':
            return character(29);
        case '6':
            return character(30);
        case '-':
            return character(31);
        case '2':
            return extended(kScanCtrlTwo);
        default:
            return std::nullopt;
    }
}

std::optional<KeyPress> mainKeyPress(char mainKey, const Modifiers& m) {
    if (mainKey >= 'a' && mainKey <= 'z') {
        // Alt is tested before Ctrl, so Ctrl+Alt with a letter gives the Alt scan code.
        if (m.alt) return extended(letterScanCode(mainKey));
        if (m.ctrl) return character(controlCode(mainKey));
        return std::nullopt;
    }
    if (m.alt && mainKey >= '0' && mainKey <= '9') return extended(altDigitScanCode(mainKey));
    // Ctrl+Alt+6 has already returned its Alt code above, so 30 comes only without Alt; Ctrl+Alt
    // with a symbol such as [ gives nothing.
    if (m.ctrl && !m.alt) return controlSymbolPress(mainKey);
    return std::nullopt;
}

}  // namespace

std::optional<EditingScanCodes> editingScanCodes(NamedKey key) {
    switch (key) {
        case NamedKey::up:
            return EditingScanCodes{kScanUp, 0};
        case NamedKey::down:
            return EditingScanCodes{kScanDown, 0};
        case NamedKey::left:
            return EditingScanCodes{kScanLeft, kScanCtrlLeft};
        case NamedKey::right:
            return EditingScanCodes{kScanRight, kScanCtrlRight};
        case NamedKey::home:
            return EditingScanCodes{kScanHome, kScanCtrlHome};
        case NamedKey::end:
            return EditingScanCodes{kScanEnd, kScanCtrlEnd};
        case NamedKey::pageUp:
            return EditingScanCodes{kScanPageUp, kScanCtrlPageUp};
        case NamedKey::pageDown:
            return EditingScanCodes{kScanPageDown, kScanCtrlPageDown};
        case NamedKey::insert:
            return EditingScanCodes{kScanInsert, 0};
        case NamedKey::del:
            return EditingScanCodes{kScanDelete, 0};
        default:
            return std::nullopt;
    }
}

std::optional<KeyPress> functionKeyPress(int number, const Modifiers& modifiers) {
    if (number < 1 || number > 10) return std::nullopt;
    std::uint8_t first = kScanF1;
    if (modifiers.alt) {
        first = kScanAltF1;
    } else if (modifiers.ctrl) {
        first = kScanCtrlF1;
    } else if (modifiers.shift) {
        first = kScanShiftF1;
    }
    // The sum relies on the ten codes of a set following one another: F3 is the set's first code
    // plus 2.
    return extended(static_cast<std::uint8_t>(first + number - 1));
}

std::optional<KeyPress> pcKeyPress(const BoardKey& key, const Modifiers& modifiers) {
    if (key.keypad != 0) {
        // Shift is not tested here, because `keypadTypes` already says what the key types at this
        // moment.
        if (key.keypadTypes != 0 && !modifiers.ctrl && !modifiers.alt) {
            return character(static_cast<std::uint8_t>(key.keypadTypes));
        }
        return namedKeyPress(keypadEditingKey(key.keypad), modifiers);
    }
    // An unset field matches no rule (`none`, function number 0, main key 0), so the one the
    // front-end filled in decides.
    if (auto press = namedKeyPress(key.named, modifiers)) return press;
    if (auto press = functionKeyPress(key.functionNumber, modifiers)) return press;
    return mainKeyPress(key.mainKey, modifiers);
}

std::optional<std::uint8_t> typedCharacterCode(char32_t typed) {
    // 0x7F is outside this range, so it goes to the character set lookup together with the codes
    // below 0x20.
    if (typed >= 0x20 && typed < 0x7F) return static_cast<std::uint8_t>(typed);
    return codePage437CodeAboveAscii(typed);
}

}  // namespace dishaim::pc_keys
