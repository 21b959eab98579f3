// Typed text as the window and the page receive it: UTF-8 that becomes the characters typed. What
// is not well-formed UTF-8 (console/utf8.h says what is) types nothing.
#pragma once

#include <string_view>
#include <vector>

namespace dishaim {

// The characters of `utf8` in order; malformed and cut-short sequences give none.
std::vector<char32_t> typedCharacters(std::string_view utf8);

}  // namespace dishaim
