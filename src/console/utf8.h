// UTF-8: one encoder and one strict decoder, for the guide's box characters, the text of screen
// dumps and terminal frames, and what the front-ends receive as typed text.
//
// The decoder takes only the well-formed sequences of the Unicode standard. It refuses overlong
// forms (leads C0 and C1, E0 followed by 80-9F, F0 followed by 80-8F), the surrogates U+D800 to
// U+DFFF (ED followed by A0-BF), code points above U+10FFFF (F4 followed by 90-BF, leads F5-FF)
// and continuation bytes without a lead. A refused sequence is its longest start that could still
// have become a character, at least one byte, so decoding goes on at the next byte that may start
// one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dishaim {

enum class Utf8Status {
    character,  // a whole, well-formed character
    malformed,  // bytes that begin no character
    truncated,  // the bytes end inside a sequence that may still become a character
};

struct Utf8Decode {
    Utf8Status status = Utf8Status::truncated;
    char32_t character = 0;       // for a character
    std::size_t lengthBytes = 0;  // the bytes the character, the refused or the cut-short part take
};

// The first character of `bytes`; an empty text is truncated with no bytes.
Utf8Decode decodeUtf8(std::string_view bytes);

// Appends `character` to `out` as UTF-8.
void appendUtf8(std::string& out, char32_t character);

}  // namespace dishaim
