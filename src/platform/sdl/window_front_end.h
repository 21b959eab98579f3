// The desktop window front-end, the default one: the program in a window of its own, played
// with the keyboard.
#pragma once

#include <optional>

#include "platform/common/command_line.h"

namespace dishaim {

// Runs the program in a window and returns the exit status; nothing (and prints nothing) when no
// display can be opened, so the caller can fall back to another front-end.
std::optional<int> runWindowFrontEnd(const CommandLine& commandLine);

}  // namespace dishaim
