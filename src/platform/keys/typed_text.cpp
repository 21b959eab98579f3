/*
 * Decodes UTF-8 piece by piece, keeping only whole characters.
 */
#include "platform/keys/typed_text.h"

#include "console/utf8.h"

namespace dishaim {

std::vector<char32_t> typedCharacters(std::string_view utf8) {
    std::vector<char32_t> characters;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Decode next = decodeUtf8(utf8.substr(at));
        // The loop ends only if failed decodes also report at least one byte.
        at += next.lengthBytes;
        if (next.status == Utf8Status::character) characters.push_back(next.character);
    }
    return characters;
}

}  // namespace dishaim
