/*
 * Turns SDL key events into the PC key presses the program reads. SDL may report one keystroke
 * twice, as a key-down and then as text, so the two entry points share a flag: `keyDown` sets it
 * when it has dealt with the key itself, and `textInput` then drops the text that follows. Keys
 * without a fixed meaning, such as plain letters, pass through `keyDown` with no result and arrive
 * as text, with layout and shift applied, to be mapped to code page 437. Events must therefore be
 * passed on in the order SDL gives them.
 */
#include "platform/sdl/key_translation.h"

#include <array>
#include <optional>

#include "console/code_page_437.h"
#include "platform/common/pc_keys.h"

namespace dishaim {

namespace {

using namespace pc_keys;

// A press is a pair: a typed character has its code first and 0 second, an extended key has 0
// first and its scan code second.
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
    bool numLock = false;
};

// The shift, Ctrl and Alt masks each cover the left and the right key, so one bit set is enough.
Modifiers modifiersOf(std::uint16_t mod) {
    Modifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    // AltGr types characters of the layout; it is not Alt.
    m.alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
    m.numLock = (mod & KMOD_NUM) != 0;
    return m;
}

// The editing keys, on their own keys or on the keypad with number lock off.
enum class EditingKey { none, up, down, left, right, home, end, pageUp, pageDown, insert, del };

// Ctrl changes only the sideways arrows, Home, End and the page keys; for the others it is
// ignored, as Shift and Alt are for all of them. `none` gives no press.
std::optional<KeyPress> editingKeyPress(EditingKey key, const Modifiers& m) {
    switch (key) {
        case EditingKey::up:
            return extended(kScanUp);
        case EditingKey::down:
            return extended(kScanDown);
        case EditingKey::left:
            return extended(m.ctrl ? kScanCtrlLeft : kScanLeft);
        case EditingKey::right:
            return extended(m.ctrl ? kScanCtrlRight : kScanRight);
        case EditingKey::home:
            return extended(m.ctrl ? kScanCtrlHome : kScanHome);
        case EditingKey::end:
            return extended(m.ctrl ? kScanCtrlEnd : kScanEnd);
        case EditingKey::pageUp:
            return extended(m.ctrl ? kScanCtrlPageUp : kScanPageUp);
        case EditingKey::pageDown:
            return extended(m.ctrl ? kScanCtrlPageDown : kScanPageDown);
        case EditingKey::insert:
            return extended(kScanInsert);
        case EditingKey::del:
            return extended(kScanDelete);
        case EditingKey::none:
            break;
    }
    return std::nullopt;
}

EditingKey editingKeyOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_UP:
            return EditingKey::up;
        case SDL_SCANCODE_DOWN:
            return EditingKey::down;
        case SDL_SCANCODE_LEFT:
            return EditingKey::left;
        case SDL_SCANCODE_RIGHT:
            return EditingKey::right;
        case SDL_SCANCODE_HOME:
            return EditingKey::home;
        case SDL_SCANCODE_END:
            return EditingKey::end;
        case SDL_SCANCODE_PAGEUP:
            return EditingKey::pageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return EditingKey::pageDown;
        case SDL_SCANCODE_INSERT:
            return EditingKey::insert;
        case SDL_SCANCODE_DELETE:
            return EditingKey::del;
        default:
            return EditingKey::none;
    }
}

// The keypad's digit keys and point: the character, and the editing key under it.
struct KeypadKey {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    char digit = '0';
    EditingKey editing = EditingKey::none;
};

// The 5 has no editing key under it, so with number lock off it gives no press.
constexpr std::array<KeypadKey, 11> kKeypad = {
    {
     {SDL_SCANCODE_KP_0, '0', EditingKey::insert},
     {SDL_SCANCODE_KP_1, '1', EditingKey::end},
     {SDL_SCANCODE_KP_2, '2', EditingKey::down},
     {SDL_SCANCODE_KP_3, '3', EditingKey::pageDown},
     {SDL_SCANCODE_KP_4, '4', EditingKey::left},
     {SDL_SCANCODE_KP_5, '5', EditingKey::none},
     {SDL_SCANCODE_KP_6, '6', EditingKey::right},
     {SDL_SCANCODE_KP_7, '7', EditingKey::home},
     {SDL_SCANCODE_KP_8, '8', EditingKey::up},
     {SDL_SCANCODE_KP_9, '9', EditingKey::pageUp},
     {SDL_SCANCODE_KP_PERIOD, '.', EditingKey::del},
     }
};

// Ctrl with a key of the top rows that has a control code of its own on the PC.
std::optional<KeyPress> controlSymbol(SDL_Keycode keycode) {
    // Chosen by keycode, so the symbol's place in the user's layout counts, not the physical key.
    // Ctrl+2 is the odd one out, an extended key rather than a character.
    switch (keycode) {
        case SDLK_LEFTBRACKET:
            return character(27);
        case SDLK_BACKSLASH:
            return character(28);
        case SDLK_RIGHTBRACKET:
            return character(29);
        case SDLK_6:
            return character(30);
        case SDLK_MINUS:
            return character(31);
        case SDLK_2:
            return extended(kScanCtrlTwo);
        default:
            return std::nullopt;
    }
}

std::optional<KeyPress> functionKey(SDL_Scancode scancode, const Modifiers& m) {
    // Counts on SDL numbering F1 to F10 without gaps; F11 and F12 give nothing here.
    if (scancode < SDL_SCANCODE_F1 || scancode > SDL_SCANCODE_F10) return std::nullopt;
    const int index = scancode - SDL_SCANCODE_F1;
    std::uint8_t first = kScanF1;
    // With several modifiers held, Alt wins over Ctrl, and Ctrl over Shift.
    if (m.alt) {
        first = kScanAltF1;
    } else if (m.ctrl) {
        first = kScanCtrlF1;
    } else if (m.shift) {
        first = kScanShiftF1;
    }
    // Each set of ten runs on from its F1: Shift+F3 has index 2 and gives `kScanShiftF1 + 2`.
    return extended(static_cast<std::uint8_t>(first + index));
}

// Everything a key-down gives by itself; nothing for keys whose character comes as text.
std::optional<KeyPress> pressOf(SDL_Scancode scancode, SDL_Keycode keycode, const Modifiers& m) {
    // A keypad key found here returns in every case, even with no press, so it never reaches the
    // tests further down.
    for (const KeypadKey& pad : kKeypad) {
        if (pad.scancode != scancode) continue;
        // Shift turns the number lock round for the keypad, as on the PC.
        if (m.numLock != m.shift && !m.ctrl && !m.alt) {
            return character(static_cast<std::uint8_t>(pad.digit));
        }
        return editingKeyPress(pad.editing, m);
    }
    if (auto press = editingKeyPress(editingKeyOf(scancode), m)) return press;
    if (auto press = functionKey(scancode, m)) return press;
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return character(m.ctrl ? 10 : kEnter);
        case SDL_SCANCODE_ESCAPE:
            return character(kEscape);
        case SDL_SCANCODE_BACKSPACE:
            return character(m.ctrl ? 127 : kBackspace);
        case SDL_SCANCODE_TAB:
            return m.shift ? extended(kScanShiftTab) : character(kTab);
        default:
            break;
    }
    // SDL's letter keycodes are the lower-case ASCII codes, whatever Shift says. Alt is tested
    // before Ctrl, so Ctrl+Alt+A counts as Alt+A; with neither held, the letter is left to the
    // text event.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        const char letter = static_cast<char>(keycode);
        if (m.alt) return extended(letterScanCode(letter));
        if (m.ctrl) return character(controlCode(letter));
        return std::nullopt;
    }
    if (m.alt && keycode >= SDLK_0 && keycode <= SDLK_9) {
        return extended(altDigitScanCode(static_cast<char>(keycode)));
    }
    if (m.ctrl && !m.alt) return controlSymbol(keycode);
    return std::nullopt;
}

// The code page 437 code of a Unicode character, if it has one.
std::optional<std::uint8_t> codeOf(char32_t character) {
    // Printable ASCII has the same codes in code page 437, so only the other characters need the
    // lookup.
    if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
    return codePage437CodeAboveAscii(character);
}

// Decodes one UTF-8 character at `at`, moving past it; a malformed byte reads as itself.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
    // The caller must make sure that `at` is inside the text. The lead byte tells how many bytes
    // follow and gives the top bits; each further byte adds six. For C3 A9, the lead leaves 3 with
    // one byte to come, and 3 << 6 | 29 hex gives E9, an e with an acute accent.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = 0;
    char32_t value = lead;
    if (lead >= 0xF0) {
        more = 3;
        value = lead & 0x07u;
    } else if (lead >= 0xE0) {
        more = 2;
        value = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        more = 1;
        value = lead & 0x1Fu;
    }
    // The test on `at` keeps a sequence cut off by the end of the text from reading past it.
    for (; more > 0 && at < text.size(); --more) {
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    return value;
}

}  // namespace

TranslatedKey KeyTranslator::keyDown(SDL_Scancode scancode, SDL_Keycode keycode,
                                     std::uint16_t modifiers) {
    const Modifiers m = modifiersOf(modifiers);
    // A text event belongs to the key-down just before it.
    swallowText_ = false;
    const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
    // The window's own keys are tested before the program's, so Alt+Enter is never typed as an
    // Enter. F11 switches with any modifiers.
    if ((m.alt && enter) || scancode == SDL_SCANCODE_F11) {
        swallowText_ = true;
        return {KeyAction::toggleFullscreen, {}};
    }
    if (m.ctrl && (scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_SCROLLLOCK)) {
        return {KeyAction::breakKey, {}};
    }
    const std::optional<KeyPress> press = pressOf(scancode, keycode, m);
    // The flag stays clear here, which lets the text event for this key through.
    if (!press) return {};
    // With number lock on, keypad 7 has already given its character; without the flag, the text
    // event's "7" would type it a second time.
    swallowText_ = true;
    return {KeyAction::key, *press};
}

std::vector<KeyPress> KeyTranslator::textInput(std::string_view utf8) {
    std::vector<KeyPress> keys;
    // The flag drops one text event and is then spent.
    if (swallowText_) {
        swallowText_ = false;
        return keys;
    }
    // `nextCharacter` moves `at` on by at least one byte, so the loop ends. One event can give
    // several presses; characters without a code are left out.
    for (std::size_t at = 0; at < utf8.size();) {
        if (const auto code = codeOf(nextCharacter(utf8, at))) keys.push_back(character(*code));
    }
    return keys;
}

}  // namespace dishaim
