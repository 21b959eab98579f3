/*
 * Decodes one UTF-8 character, taking its length from the lead byte and six bits from each byte
 * after it.
 */
#include "platform/common/typed_text.h"

namespace dishaim {

Utf8Character firstUtf8Character(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        return {value, 1, false};
    }
    std::size_t at = 1;
    for (; at < length && at < text.size(); ++at) {
        // For 0xC3 0xA9 the lead leaves 3, and (3 << 6) | 0x29 is 0xE9.
        value = (value << 6) | (static_cast<unsigned char>(text[at]) & 0x3Fu);
    }
    return {value, at, at == length};
}

}  // namespace dishaim
