// The window's key table: SDL key-downs and texts to the PC keys the program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/sdl/key_translation.h"

namespace dishaim {
namespace {

// Drives KeyTranslator the way the window's event loop would: keyDown for each key event, then
// textInput for the text that SDL may send after it. A key press can reach the program by either
// path, so the cases check that it arrives exactly once, or not at all where nothing should be
// typed. The translator keeps state between the two calls, because a key already delivered by
// keyDown must have its following text dropped. For that reason the order of calls matters, and
// the table tests build a fresh translator for each row.
constexpr std::uint16_t kNone = KMOD_NONE;
constexpr std::uint16_t kCtrl = KMOD_LCTRL;
// The left Alt bit alone. AltGr is the right Alt together with KMOD_MODE and is written out in its
// own row, since it must not produce an Alt key.
constexpr std::uint16_t kAlt = KMOD_LALT;
constexpr std::uint16_t kShift = KMOD_LSHIFT;
constexpr std::uint16_t kNum = KMOD_NUM;

TEST(WindowKeys, KeyDownsGiveThePcKeys) {
    // clang-format off
    const struct {
        const char* name;
        SDL_Scancode scancode;
        // The key's meaning under the current layout. It decides the Ctrl letters: SDLK_v on the
        // physical period key still gives 22, V being the 22nd letter.
        SDL_Keycode keycode;
        // A bit mask, so states combine: with NumLock keypad 8 gives the character '8', but
        // NumLock and Shift together turn it back into the up arrow, 0/72.
        std::uint16_t mod;
        // The same key can change action with its modifiers: Return alone is a key with code 13,
        // with Alt it toggles full screen.
        KeyAction action;
        // The character code, or 0 for a key that has none and is told by its scanCode instead.
        // The two must not be mixed up: 22 here is Ctrl+V, while 22 in scanCode is Alt+U.
        int code;
        // The PC's extended code, not SDL's scancode. Ctrl can change it: Left is 75 and Ctrl+Left
        // is 115.
        int scanCode;
    } cases[] = {
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, kNone, KeyAction::key, 13, 0},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, kNone, KeyAction::key, 13, 0},
        {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kNone, KeyAction::key, 27, 0},
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kNone, KeyAction::key, 8, 0},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, kNone, KeyAction::key, 9, 0},
        {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, kCtrl, KeyAction::key, 3, 0},
        {"Ctrl+V", SDL_SCANCODE_V, SDLK_v, kCtrl, KeyAction::key, 22, 0},
        {"Ctrl+M", SDL_SCANCODE_M, SDLK_m, kCtrl, KeyAction::key, 13, 0},
        {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, kCtrl, KeyAction::key, 26, 0},
        {"Ctrl+V on a layout with V elsewhere", SDL_SCANCODE_PERIOD, SDLK_v, kCtrl, KeyAction::key,
         22, 0},
        {"Alt+U", SDL_SCANCODE_U, SDLK_u, kAlt, KeyAction::key, 0, 22},
        {"Alt+M", SDL_SCANCODE_M, SDLK_m, kAlt, KeyAction::key, 0, 50},
        {"AltGr+Q types, it is not Alt", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT | KMOD_MODE,
         KeyAction::none, 0, 0},
        {"up", SDL_SCANCODE_UP, SDLK_UP, kNone, KeyAction::key, 0, 72},
        {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, kNone, KeyAction::key, 0, 80},
        {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, kNone, KeyAction::key, 0, 75},
        {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, kNone, KeyAction::key, 0, 77},
        {"Home", SDL_SCANCODE_HOME, SDLK_HOME, kNone, KeyAction::key, 0, 71},
        {"End", SDL_SCANCODE_END, SDLK_END, kNone, KeyAction::key, 0, 79},
        {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, kNone, KeyAction::key, 0, 73},
        {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, kNone, KeyAction::key, 0, 81},
        {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, kNone, KeyAction::key, 0, 82},
        {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, kNone, KeyAction::key, 0, 83},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, kNone, KeyAction::key, 0, 59},
        {"F10", SDL_SCANCODE_F10, SDLK_F10, kNone, KeyAction::key, 0, 68},
        {"Ctrl+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, kCtrl, KeyAction::key, 0, 115},
        {"Ctrl+Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, kCtrl, KeyAction::key, 0, 116},
        {"Ctrl+End", SDL_SCANCODE_END, SDLK_END, kCtrl, KeyAction::key, 0, 117},
        {"Ctrl+PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, kCtrl, KeyAction::key, 0, 118},
        {"Ctrl+Home", SDL_SCANCODE_HOME, SDLK_HOME, kCtrl, KeyAction::key, 0, 119},
        {"keypad 8, NumLock off", SDL_SCANCODE_KP_8, SDLK_KP_8, kNone, KeyAction::key, 0, 72},
        {"keypad 2, NumLock off", SDL_SCANCODE_KP_2, SDLK_KP_2, kNone, KeyAction::key, 0, 80},
        {"keypad 4, NumLock off", SDL_SCANCODE_KP_4, SDLK_KP_4, kNone, KeyAction::key, 0, 75},
        {"keypad 6, NumLock off", SDL_SCANCODE_KP_6, SDLK_KP_6, kNone, KeyAction::key, 0, 77},
        {"keypad 7, NumLock off", SDL_SCANCODE_KP_7, SDLK_KP_7, kNone, KeyAction::key, 0, 71},
        {"keypad 1, NumLock off", SDL_SCANCODE_KP_1, SDLK_KP_1, kNone, KeyAction::key, 0, 79},
        {"keypad 0, NumLock off", SDL_SCANCODE_KP_0, SDLK_KP_0, kNone, KeyAction::key, 0, 82},
        {"keypad point, NumLock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, kNone, KeyAction::key,
         0, 83},
        {"keypad 5, NumLock off", SDL_SCANCODE_KP_5, SDLK_KP_5, kNone, KeyAction::none, 0, 0},
        {"keypad 8, NumLock on", SDL_SCANCODE_KP_8, SDLK_KP_8, kNum, KeyAction::key, '8', 0},
        {"keypad 2, NumLock on", SDL_SCANCODE_KP_2, SDLK_KP_2, kNum, KeyAction::key, '2', 0},
        {"keypad 8, NumLock on, Shift", SDL_SCANCODE_KP_8, SDLK_KP_8, kNum | kShift, KeyAction::key,
         0, 72},
        {"a letter comes as text", SDL_SCANCODE_H, SDLK_h, kShift, KeyAction::none, 0, 0},
        {"a digit comes as text", SDL_SCANCODE_6, SDLK_6, kNone, KeyAction::none, 0, 0},
        {"Ctrl+Pause is the break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, kCtrl, KeyAction::breakKey, 0,
         0},
        {"Ctrl+ScrollLock is the break", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, kCtrl,
         KeyAction::breakKey, 0, 0},
        {"Pause alone is nothing", SDL_SCANCODE_PAUSE, SDLK_PAUSE, kNone, KeyAction::none, 0, 0},
        {"F11 is the window's", SDL_SCANCODE_F11, SDLK_F11, kNone, KeyAction::toggleFullscreen, 0,
         0},
        {"Alt+Enter is the window's", SDL_SCANCODE_RETURN, SDLK_RETURN, kAlt,
         KeyAction::toggleFullscreen, 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        KeyTranslator translator;
        const TranslatedKey got = translator.keyDown(c.scancode, c.keycode, c.mod);
        EXPECT_EQ(static_cast<int>(got.action), static_cast<int>(c.action)) << c.name;
        // Codes are compared only for a key; in rows with another action the two zeros just fill
        // the columns.
        if (c.action == KeyAction::key) {
            EXPECT_EQ(got.key.code, c.code) << c.name;
            EXPECT_EQ(got.key.scanCode, c.scanCode) << c.name;
        }
    }
}

// Writes each key as "code/scanCode" and a space, so one string comparison checks the number of
// keys, their order and both values. No keys give an empty string.
std::string codesOf(const std::vector<KeyPress>& keys) {
    std::string text;
    for (const KeyPress& key : keys)
        text += std::to_string(key.code) + "/" + std::to_string(key.scanCode) + " ";
    return text;
}

// A key-down and the text event after it, as SDL delivers them, and what the program gets.
TEST(WindowKeys, TextAfterAKeyDownIsTakenOnce) {
    // clang-format off
    const struct {
        const char* name;
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        std::uint16_t mod;
        // UTF-8, as SDL sends it. The two bytes C3 A9 are one character and must come out as the
        // single code 130, not as two keys.
        const char* text;
        const char* expected;
    } cases[] = {
        {"a capital H", SDL_SCANCODE_H, SDLK_h, kShift, "H", "72/0 "},
        {"a small h", SDL_SCANCODE_H, SDLK_h, kNone, "h", "104/0 "},
        {"the digit 6", SDL_SCANCODE_6, SDLK_6, kNone, "6", "54/0 "},
        {"a space", SDL_SCANCODE_SPACE, SDLK_SPACE, kNone, " ", "32/0 "},
        {"Alt+U swallows its u", SDL_SCANCODE_U, SDLK_u, kAlt, "u", "0/22 "},
        {"keypad 8 with NumLock swallows its 8", SDL_SCANCODE_KP_8, SDLK_KP_8, kNum, "8", "56/0 "},
        {"keypad plus comes as text", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, kNone, "+", "43/0 "},
        {"an accented letter in code page 437", SDL_SCANCODE_E, SDLK_e, kNone, "\xC3\xA9",
         "130/0 "},
        {"a character code page 437 lacks", SDL_SCANCODE_E, SDLK_e, kNone, "\xE2\x82\xAC", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A new translator for each row, so that a text still waiting to be swallowed in one row
        // cannot affect the next.
        KeyTranslator translator;
        std::vector<KeyPress> keys;
        const TranslatedKey down = translator.keyDown(c.scancode, c.keycode, c.mod);
        // Keys from the key-down go first, then those from the text. Keypad 8 with NumLock adds
        // 56/0 here and its "8" must then add nothing; a plain "h" adds nothing here and 104/0
        // from its text.
        if (down.action == KeyAction::key) keys.push_back(down.key);
        for (const KeyPress& key : translator.textInput(c.text)) keys.push_back(key);
        EXPECT_EQ(codesOf(keys), c.expected) << c.name;
    }
}

TEST(WindowKeys, AswallowedTextDoesNotEatTheNextKey) {
    // One translator for the whole test, because what it remembers from one key-down to the next
    // is the thing being checked.
    KeyTranslator translator;
    // Alt+U whose text never comes, then a plain "x": the "x" is typed.
    translator.keyDown(SDL_SCANCODE_U, SDLK_u, kAlt);
    // This key-down must end the wait for Alt+U's text. If the wait outlived it, the "x" below
    // would be dropped in place of the missing "u".
    translator.keyDown(SDL_SCANCODE_X, SDLK_x, kNone);
    EXPECT_EQ(codesOf(translator.textInput("x")), "120/0 ");
    // Held down, a key repeats as typing.
    for (int repeat = 0; repeat < 3; ++repeat) {
        // SDL repeats a held key as further key-downs, each followed by its text, so every round
        // must give one 120/0.
        translator.keyDown(SDL_SCANCODE_X, SDLK_x, kNone);
        EXPECT_EQ(codesOf(translator.textInput("x")), "120/0 ") << "repeat " << repeat;
    }
}

}  // namespace
}  // namespace dishaim
