// User input echoed in a message, made readable: cut to a line's worth, with control characters
// shown as escapes, so a megabyte-long argument or one holding terminal sequences gives a short,
// harmless message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dishaim {

// The most characters of an echoed value a message shows.
inline constexpr std::size_t kMostShownCharacters = 40;

// `text` as a message shows it: control characters and DEL as \xNN, and beyond
// kMostShownCharacters characters cut with "..." and the length it had ("...(1048576 bytes)").
std::string shownInput(std::string_view text);

}  // namespace dishaim
