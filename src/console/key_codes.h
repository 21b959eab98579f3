// The PC keyboard's codes: the character codes of ordinary keys, and the scan codes that extended
// keys carry after code 0. The program's tables, the line editor, every front-end's translation
// and the tests all name the keys by these.
//
// A key string's last character is a character code for an ordinary key and the scan code for
// an extended one, so the two share one range of numbers: the up arrow's scan code 72 is also
// the code of "H".
#pragma once

#include <cstdint>

namespace dishaim::pc_keys {

// ---- Character codes ---------------------------------------------------------------------------
inline constexpr std::uint8_t kCtrlC = 3;  // also what the break key comes as
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlV = 22;
inline constexpr std::uint8_t kEscape = 27;

// The code of a digit key, of the top row or of the keypad with the number lock on: 48-57.
constexpr std::uint8_t digitCode(int digit) {
    return static_cast<std::uint8_t>('0' + digit);
}

// ---- Scan codes of extended keys ----------------------------------------------------------------
inline constexpr std::uint8_t kScanCtrlTwo = 3;  // Ctrl+2 (Ctrl+@, Ctrl+Space): code 0 with it
inline constexpr std::uint8_t kScanShiftTab = 15;
inline constexpr std::uint8_t kScanF1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t kScanHome = 71;
inline constexpr std::uint8_t kScanUp = 72;
inline constexpr std::uint8_t kScanPageUp = 73;
inline constexpr std::uint8_t kScanLeft = 75;
inline constexpr std::uint8_t kScanRight = 77;
inline constexpr std::uint8_t kScanEnd = 79;
inline constexpr std::uint8_t kScanDown = 80;
inline constexpr std::uint8_t kScanPageDown = 81;
inline constexpr std::uint8_t kScanInsert = 82;
inline constexpr std::uint8_t kScanDelete = 83;
inline constexpr std::uint8_t kScanShiftF1 = 84;  // Shift+F1-F10 are 84-93
inline constexpr std::uint8_t kScanCtrlF1 = 94;   // Ctrl+F1-F10 are 94-103
inline constexpr std::uint8_t kScanAltF1 = 104;   // Alt+F1-F10 are 104-113
inline constexpr std::uint8_t kScanCtrlLeft = 115;
inline constexpr std::uint8_t kScanCtrlRight = 116;
inline constexpr std::uint8_t kScanCtrlEnd = 117;
inline constexpr std::uint8_t kScanCtrlPageDown = 118;
inline constexpr std::uint8_t kScanCtrlHome = 119;
inline constexpr std::uint8_t kScanAltOne = 120;  // Alt+1 ... Alt+9 are 120-128, Alt+0 129
inline constexpr std::uint8_t kScanCtrlPageUp = 132;

// The scan code of Alt with a digit of the top row, 0 for anything but 0-9.
constexpr std::uint8_t altDigitScanCode(char digit) {
    if (digit >= '1' && digit <= '9') return static_cast<std::uint8_t>(kScanAltOne + digit - '1');
    if (digit == '0') return static_cast<std::uint8_t>(kScanAltOne + 9);
    return 0;
}

// The scan code of a letter's key (Alt with a letter gives it), 0 for anything but a-z/A-Z.
constexpr std::uint8_t letterScanCode(char letter) {
    constexpr std::uint8_t kByLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (letter >= 'a' && letter <= 'z') return kByLetter[letter - 'a'];
    if (letter >= 'A' && letter <= 'Z') return kByLetter[letter - 'A'];
    return 0;
}

// The control code of Ctrl with a letter (Ctrl+A 1 ... Ctrl+Z 26), 0 for anything else.
constexpr std::uint8_t controlCode(char letter) {
    if (letter >= 'a' && letter <= 'z') return static_cast<std::uint8_t>(letter - 'a' + 1);
    if (letter >= 'A' && letter <= 'Z') return static_cast<std::uint8_t>(letter - 'A' + 1);
    return 0;
}

}  // namespace dishaim::pc_keys
