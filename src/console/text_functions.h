// The text functions that can fail: builders for the blow-up banner and the helpers of the
// polling loops, each raising "Illegal function call" on an argument out of its range. Texts are
// byte strings of code page 437 characters; joining and comparing them are plain string
// operations.
#pragma once

#include <string>
#include <string_view>

#include "console/call_site.h"

namespace dishaim {

// A text of the one character `code` (0-255); above 255 is "Illegal function call".
std::string charText(int code, const CallSite& site);

// `count` copies of the character `code`; a negative count is "Illegal function call".
std::string repeatedText(int count, int code, const CallSite& site);

// The rightmost `count` characters; a negative count is "Illegal function call".
std::string rightText(std::string_view text, int count, const CallSite& site);

// The code of the first character; an empty text is "Illegal function call".
int charCode(std::string_view text, const CallSite& site);

}  // namespace dishaim
