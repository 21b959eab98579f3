/*
 * Copies user input byte by byte for a message, counting characters by their first byte so that a
 * cut in valid UTF-8 falls between characters.
 */
#include "platform/command_line/shown_input.h"

#include <cstdio>

namespace dishaim {

namespace {

// The byte starts a character: it is not a UTF-8 continuation byte.
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string shownInput(std::string_view text) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        // Compared before counting: 40 characters are shown whole, and the start of a 41st makes
        // the cut.
        if (startsCharacter(byte) && characters++ == kMostShownCharacters) {
            return shown + "...(" + std::to_string(text.size()) + " bytes)";
        }
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7F) {
            // Four characters, as in \x1B, and the terminating zero.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", code);
            shown += escape;
        } else {
            shown += byte;
        }
    }
    return shown;
}

}  // namespace dishaim
