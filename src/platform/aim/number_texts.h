// The shortest number texts `dishaim aim` writes (a given coordinate comes back as it was typed),
// the same in the table, the JSON object and the CSV row; rounded figures are
// pointing/shown_values.h's.
#pragma once

#include <string>

namespace dishaim {

// The shortest text that reads back as `value`: a given coordinate comes back as it was typed.
std::string shortestText(double value);
std::string shortestText(float value);
// The same at the end of `out`.
void appendShortestText(std::string& out, double value);
void appendShortestText(std::string& out, float value);

}  // namespace dishaim
