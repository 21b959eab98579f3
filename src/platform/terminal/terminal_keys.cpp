#include "platform/terminal/terminal_keys.h"

#include <cstdint>
#include <vector>

#include "console/code_page_437.h"
#include "console/key_codes.h"
#include "console/utf8.h"
#include "platform/keys/pc_key_rules.h"

namespace dishaim {

namespace {

using namespace pc_keys;

constexpr KeyDecode waitForMore() {
    return KeyDecode{};
}
constexpr KeyDecode decoded(std::size_t length, std::optional<KeyPress> key) {
    return KeyDecode{length, key};
}

// ---- Modifiers and the PC's extended keys -------------------------------------------------------

// The xterm modifier parameter is 1 plus a bit set: 1 Shift, 2 Alt, 4 Ctrl.
Modifiers modifiersOf(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    Modifiers modifiers;
    modifiers.shift = (bits & 1) != 0;
    modifiers.alt = (bits & 2) != 0;
    modifiers.ctrl = (bits & 4) != 0;
    return modifiers;
}

// An edit or cursor key; with Ctrl only the forms the PC keyboard has (Ctrl+Up and Ctrl+Down,
// Ctrl+Ins and Ctrl+Del give nothing there). Shift and Alt leave the key as it is.
std::optional<KeyPress> editKey(NamedKey key, Modifiers modifiers) {
    const EditingScanCodes codes = editingScanCodes(key).value_or(EditingScanCodes{});
    const std::uint8_t scanCode = modifiers.ctrl ? codes.withCtrl : codes.plain;
    if (scanCode == 0) return std::nullopt;
    return extended(scanCode);
}

// ---- Escape sequences ---------------------------------------------------------------------------

// The numeric parameters of a sequence ("1;5" gives 1 and 5); an empty one counts as 1.
std::vector<int> parametersOf(std::string_view text) {
    std::vector<int> values(1, 0);
    bool any = false;
    for (char c : text) {
        if (c == ';') {
            if (!any) values.back() = 1;
            values.push_back(0);
            any = false;
        } else if (c >= '0' && c <= '9') {
            values.back() = values.back() * 10 + (c - '0');
            any = true;
        }
    }
    if (!any) values.back() = 1;
    return values;
}

// "ESC [ n ~" and rxvt's "ESC [ n ^" (with Ctrl) and "ESC [ n $" (with Shift).
std::optional<KeyPress> tildeKey(int number, Modifiers modifiers) {
    switch (number) {
        case 1:
        case 7:
            return editKey(NamedKey::home, modifiers);
        case 2:
            return editKey(NamedKey::insert, modifiers);
        case 3:
            return editKey(NamedKey::del, modifiers);
        case 4:
        case 8:
            return editKey(NamedKey::end, modifiers);
        case 5:
            return editKey(NamedKey::pageUp, modifiers);
        case 6:
            return editKey(NamedKey::pageDown, modifiers);
        default:
            break;
    }
    // F1-F5 are 11-15, F6-F10 are 17-21: the numbering skips 16.
    if (number >= 11 && number <= 15) return functionKeyPress(number - 10, modifiers);
    if (number >= 17 && number <= 21) return functionKeyPress(number - 11, modifiers);
    return std::nullopt;
}

// The key of a finished CSI or SS3 sequence, from its parameters and its final byte.
std::optional<KeyPress> sequenceKey(std::string_view parameterText, char final) {
    const std::vector<int> parameters = parametersOf(parameterText);
    const int first = parameters[0];
    Modifiers modifiers = modifiersOf(parameters.size() > 1 ? parameters[1] : 1);
    switch (final) {
        case 'A':
            return editKey(NamedKey::up, modifiers);
        case 'B':
            return editKey(NamedKey::down, modifiers);
        case 'C':
            return editKey(NamedKey::right, modifiers);
        case 'D':
            return editKey(NamedKey::left, modifiers);
        case 'H':
            return editKey(NamedKey::home, modifiers);
        case 'F':
            return editKey(NamedKey::end, modifiers);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return functionKeyPress(final - 'P' + 1, modifiers);
        case 'Z':
            return extended(kScanShiftTab);
        case '~':
            return tildeKey(first, modifiers);
        case '^':
            modifiers.ctrl = true;
            return tildeKey(first, modifiers);
        case '$':
            modifiers.shift = true;
            return tildeKey(first, modifiers);
        default:
            return std::nullopt;
    }
}

bool isParameterByte(char c) {
    return c >= 0x30 && c <= 0x3f;
}
bool isIntermediateByte(char c) {
    return c >= 0x20 && c <= 0x2f && c != '$';
}
bool isFinalByte(char c) {
    return (c >= 0x40 && c <= 0x7e) || c == '$';
}

// "ESC [" followed by parameters, intermediates and a final byte, from `input[2]` on.
KeyDecode decodeCsi(std::string_view input, bool moreMayFollow) {
    // The Linux console's F1-F5: "ESC [ [ A" to "ESC [ [ E".
    if (input.size() >= 3 && input[2] == '[') {
        if (input.size() < 4) return moreMayFollow ? waitForMore() : decoded(1, character(kEscape));
        const char letter = input[3];
        if (letter >= 'A' && letter <= 'E')
            return decoded(4, functionKeyPress(letter - 'A' + 1, {}));
        return decoded(4, std::nullopt);
    }
    std::size_t end = 2;
    while (end < input.size() && isParameterByte(input[end])) ++end;
    const std::size_t parametersEnd = end;
    while (end < input.size() && isIntermediateByte(input[end])) ++end;
    if (end == input.size()) return moreMayFollow ? waitForMore() : decoded(1, character(kEscape));
    if (!isFinalByte(input[end])) return decoded(end, std::nullopt);
    if (end != parametersEnd) return decoded(end + 1, std::nullopt);
    return decoded(end + 1, sequenceKey(input.substr(2, parametersEnd - 2), input[end]));
}

// "ESC O" and one letter (with xterm's rare parameters before it), from `input[2]` on: the
// cursor keys in application mode, F1-F4, rxvt's Ctrl+arrows and the keypad's application keys.
KeyDecode decodeSs3(std::string_view input, bool moreMayFollow) {
    std::size_t end = 2;
    while (end < input.size() && isParameterByte(input[end])) ++end;
    if (end == input.size()) return moreMayFollow ? waitForMore() : decoded(1, character(kEscape));
    const char final = input[end];
    const std::string_view parameters = input.substr(2, end - 2);
    const std::size_t length = end + 1;
    switch (final) {
        case 'c':
            return decoded(length, extended(kScanCtrlRight));
        case 'd':
            return decoded(length, extended(kScanCtrlLeft));
        case 'a':
        case 'b':
            return decoded(length, std::nullopt);
        case 'M':
            return decoded(length, character(kEnter));
        default:
            break;
    }
    // The keypad in application mode: "ESC O p" to "ESC O y" are its digits 0-9.
    if (final >= 'p' && final <= 'y') {
        return decoded(length, character(static_cast<std::uint8_t>('0' + (final - 'p'))));
    }
    constexpr std::string_view kKeypadSymbols = "j*k+l,m-n.o/X=";
    for (std::size_t i = 0; i + 1 < kKeypadSymbols.size(); i += 2) {
        if (kKeypadSymbols[i] == final) {
            return decoded(length, character(static_cast<std::uint8_t>(kKeypadSymbols[i + 1])));
        }
    }
    if (!isFinalByte(final)) return decoded(end, std::nullopt);
    return decoded(length, sequenceKey(parameters, final));
}

KeyDecode decodeEscape(std::string_view input, bool moreMayFollow) {
    if (input.size() == 1) return moreMayFollow ? waitForMore() : decoded(1, character(kEscape));
    const char next = input[1];
    if (next == '[') return decodeCsi(input, moreMayFollow);
    if (next == 'O') return decodeSs3(input, moreMayFollow);
    if (const std::uint8_t scanCode = letterScanCode(next)) return decoded(2, extended(scanCode));
    if (const std::uint8_t scanCode = altDigitScanCode(next)) return decoded(2, extended(scanCode));
    // Anything else after ESC was typed on its own: Escape, and the next byte is the next key.
    return decoded(1, character(kEscape));
}

// ---- Plain bytes and UTF-8 ----------------------------------------------------------------------

std::optional<KeyPress> plainByteKey(std::uint8_t byte) {
    // Terminals send DEL (127) for the Backspace key; Ctrl+Space and Ctrl+@ send NUL.
    if (byte == 0x7f) return character(kBackspace);
    if (byte == 0) return extended(kScanCtrlTwo);
    return character(byte);
}

// A character typed above ASCII; malformed bytes give no key and are passed over.
KeyDecode decodeTypedCharacter(std::string_view input, bool moreMayFollow) {
    const Utf8Decode typed = decodeUtf8(input);
    switch (typed.status) {
        case Utf8Status::truncated:
            return moreMayFollow ? waitForMore() : decoded(typed.lengthBytes, std::nullopt);
        case Utf8Status::malformed:
            return decoded(typed.lengthBytes, std::nullopt);
        case Utf8Status::character:
            break;
    }
    const std::optional<std::uint8_t> code = codePage437CodeAboveAscii(typed.character);
    return decoded(typed.lengthBytes, code ? std::optional(character(*code)) : std::nullopt);
}

}  // namespace

KeyDecode decodeKey(std::string_view input, bool moreMayFollow) {
    if (input.empty()) return waitForMore();
    const auto first = static_cast<std::uint8_t>(input[0]);
    if (first == kEscape) return decodeEscape(input, moreMayFollow);
    if (first < 0x80) return decoded(1, plainByteKey(first));
    return decodeTypedCharacter(input, moreMayFollow);
}

std::optional<KeyPress> KeyDecoder::next(bool inputQuiet) {
    while (!pending_.empty()) {
        const KeyDecode step = decodeKey(pending_, !inputQuiet);
        if (step.consumedBytes == 0) return std::nullopt;
        pending_.erase(0, step.consumedBytes);
        if (step.key) return step.key;
    }
    return std::nullopt;
}

}  // namespace dishaim
