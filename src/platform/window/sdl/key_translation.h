// The window's keyboard as the PC keys the program reads: SDL's key events named for the common
// key rules (platform/keys/pc_key_rules.h), which give the PC key.
//
// SDL reports a key twice: a key-down event (which key, with the modifiers and the number lock
// state) and, for keys that type something, a text event after it. Characters that are typed
// (letters, digits, symbols, in the user's keyboard layout) are taken from the text, as code
// page 437 codes. Everything else comes from the key-down: Enter, Escape, Backspace, Tab, the
// control codes, the extended keys (code 0 and a PC scan code) and the keypad, which gives its
// editing keys with number lock off and its digits with it on. When the key-down already gave
// the key (Alt+letter, Ctrl+letter, a keypad digit), the text event that follows it is dropped.
// Key repeat arrives as more key-downs and texts and counts as typing.
//
// Two keys belong to the window and never reach the program: Alt+Enter and F11 switch
// fullscreen. Ctrl+Pause (Break) and Ctrl+ScrollLock are the break key.
#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "console/key_queue.h"

namespace dishaim {

enum class KeyAction { none, key, breakKey, toggleFullscreen };

struct TranslatedKey {
    KeyAction action = KeyAction::none;
    KeyPress key = {};
};

class KeyTranslator {
  public:
    // A key going down (a first press or a repeat).
    TranslatedKey keyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers);

    // Text typed (UTF-8): the keys it gives; none when its key-down gave the key already.
    std::vector<KeyPress> textInput(std::string_view utf8);

  private:
    bool swallowText_ = false;
};

}  // namespace dishaim
