/*
 * Turns one key-down into an action for the window or the program, and a text event into zero or
 * more key presses. A key-down's modifiers, place and layout character are gathered into a
 * BoardKey, and pcKeyPress decides whether that alone gives a key. The two event paths share one
 * flag, swallowText_: each key-down sets it afresh and the next text event reads and clears it, so
 * events must be passed in the order SDL delivers them.
 */
#include "platform/window/sdl/key_translation.h"

#include <optional>

#include "platform/keys/pc_key_rules.h"
#include "platform/keys/typed_text.h"

namespace dishaim {

namespace {

using namespace pc_keys;

struct HeldModifiers {
    Modifiers keys;
    bool numLock = false;
};

HeldModifiers modifiersOf(std::uint16_t mod) {
    HeldModifiers m;
    m.keys.shift = (mod & KMOD_SHIFT) != 0;
    m.keys.ctrl = (mod & KMOD_CTRL) != 0;
    // AltGr types characters of the layout; it is not Alt.
    m.keys.alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
    m.numLock = (mod & KMOD_NUM) != 0;
    return m;
}

NamedKey namedKeyOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_UP:
            return NamedKey::up;
        case SDL_SCANCODE_DOWN:
            return NamedKey::down;
        case SDL_SCANCODE_LEFT:
            return NamedKey::left;
        case SDL_SCANCODE_RIGHT:
            return NamedKey::right;
        case SDL_SCANCODE_HOME:
            return NamedKey::home;
        case SDL_SCANCODE_END:
            return NamedKey::end;
        case SDL_SCANCODE_PAGEUP:
            return NamedKey::pageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return NamedKey::pageDown;
        case SDL_SCANCODE_INSERT:
            return NamedKey::insert;
        case SDL_SCANCODE_DELETE:
            return NamedKey::del;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return NamedKey::enter;
        case SDL_SCANCODE_ESCAPE:
            return NamedKey::escape;
        case SDL_SCANCODE_BACKSPACE:
            return NamedKey::backspace;
        case SDL_SCANCODE_TAB:
            return NamedKey::tab;
        default:
            return NamedKey::none;
    }
}

// The keypad's digit keys and point.
char keypadKeyOf(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        // SDL numbers keypad 1 to 9 in sequence, so keypad 7 gives '1' + 6 = '7'. Keypad 0 comes
        // after 9 there and needs its own test.
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
    }
    if (scancode == SDL_SCANCODE_KP_0) return '0';
    if (scancode == SDL_SCANCODE_KP_PERIOD) return '.';
    return 0;
}

// The key as the common rules name it: the scan code tells the key's place, the key code (the
// layout's character) which letter, digit or symbol it is.
BoardKey boardKeyOf(SDL_Scancode scancode, SDL_Keycode keycode, const HeldModifiers& m) {
    BoardKey key;
    key.named = namedKeyOf(scancode);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        // F1 gives 1 and F10 gives 10; F11 is outside the range because keyDown takes it for the
        // window first.
        key.functionNumber = scancode - SDL_SCANCODE_F1 + 1;
    }
    key.keypad = keypadKeyOf(scancode);
    if (key.keypad != 0 && keypadTypesDigits(m.numLock, m.keys.shift)) key.keypadTypes = key.keypad;
    // Key codes outside printable ASCII, such as an accented letter or SDL's codes for keys
    // without a character, would not fit the char and leave mainKey at its default. Space is left
    // out too.
    if (keycode > ' ' && keycode < 0x7F) key.mainKey = static_cast<char>(keycode);
    return key;
}

}  // namespace

TranslatedKey KeyTranslator::keyDown(SDL_Scancode scancode, SDL_Keycode keycode,
                                     std::uint16_t modifiers) {
    const HeldModifiers held = modifiersOf(modifiers);
    const Modifiers& m = held.keys;
    // A text event belongs to the key-down just before it.
    swallowText_ = false;
    const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
    // Tested before the common rules, so that Alt+Enter is not also turned into a key for the
    // program.
    if ((m.alt && enter) || scancode == SDL_SCANCODE_F11) {
        swallowText_ = true;
        return {KeyAction::toggleFullscreen, {}};
    }
    if (m.ctrl && (scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_SCROLLLOCK)) {
        return {KeyAction::breakKey, {}};
    }
    // Everything a key-down gives by itself; nothing for keys whose character comes as text.
    const std::optional<KeyPress> press = pcKeyPress(boardKeyOf(scancode, keycode, held), m);
    // The flag is still false here, so the text event that follows supplies the character.
    if (!press) return {};
    swallowText_ = true;
    return {KeyAction::key, *press};
}

std::vector<KeyPress> KeyTranslator::textInput(std::string_view utf8) {
    std::vector<KeyPress> keys;
    // Drops one text event only: with number lock on, keypad 7 gives its digit at the key-down,
    // and the "7" arriving as text would otherwise be a second key.
    if (swallowText_) {
        swallowText_ = false;
        return keys;
    }
    for (const char32_t typed : typedCharacters(utf8)) {
        // One text event may hold several characters, giving keys in the same order; a character
        // without a code is skipped.
        if (const auto code = typedCharacterCode(typed)) keys.push_back(pc_keys::character(*code));
    }
    return keys;
}

}  // namespace dishaim
