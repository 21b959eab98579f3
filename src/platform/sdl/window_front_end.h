// The desktop window front-end, the default one: the program in a window of its own, played
// with the keyboard. Built as a module of its own (see platform/common/window_module.h).
#pragma once

#include "platform/common/command_line.h"

extern "C" {

// Runs the program in a window and gives the exit status; -1 (and prints nothing) when no display
// can be opened, so the caller can fall back to another front-end.
int dishaimRunWindow(const dishaim::CommandLine* commandLine);
}
