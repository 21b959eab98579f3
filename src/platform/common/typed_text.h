// Typed text as the front-ends receive it: UTF-8, read one character at a time. A front-end
// decides what a malformed or cut-short sequence is worth to it; the reader only says so.
#pragma once

#include <cstddef>
#include <string_view>

namespace dishaim {

struct Utf8Character {
    char32_t value = 0;
    std::size_t lengthBytes = 0;
    bool whole = false;  // a complete sequence with a lead byte that starts one
};

// The first character of non-empty `text`. A byte that starts no character stands for itself,
// alone; a sequence cut short by the end of `text` takes the bytes there are.
Utf8Character firstUtf8Character(std::string_view text);

}  // namespace dishaim
