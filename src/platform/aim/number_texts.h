// The shortest number texts `dishaim aim` writes (a given coordinate comes back as it was typed),
// the same in the table, the JSON object and the CSV row; rounded figures are
// pointing/shown_values.h's.
#pragma once

#include <cstddef>
#include <string>

#include "pointing/shown_values.h"

namespace dishaim {

// The shortest text that reads back as `value`: a given coordinate comes back as it was typed.
std::string shortestText(double value);
std::string shortestText(float value);

// The room a shortest text is written in: that of a decimal text, which it may be written as.
inline constexpr std::size_t kMostShortestTextBytes = pointing::kMostDecimalTextBytes;
// The same at `at`, which has room for kMostShortestTextBytes; where the text ends.
char* putShortestText(char* at, double value);
char* putShortestText(char* at, float value);

}  // namespace dishaim
