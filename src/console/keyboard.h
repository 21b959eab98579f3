// Key polling. A key string is empty (no key waiting), one character (an ordinary key), or two
// characters: code 0 and the key's PC scan code (an extended key).
#pragma once

#include <string>

#include "console/console.h"

namespace dishaim {

// The next key as a key string, at once; a pending break comes first, as the code 3.
std::string pollKey(Console& console, PollPurpose purpose = PollPurpose::program);

// Waits, by polling, for any key and consumes it.
std::string waitForKey(Console& console);

}  // namespace dishaim
