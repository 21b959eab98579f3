// The window module's entry, the one name the program looks up in it (platform/window/
// window_module.h): the program in a window of its own, played with the keyboard.
#pragma once

#include "platform/command_line/command_line.h"

extern "C" {

// Runs the program in a window and gives the exit status; -1 (and prints nothing) when no display
// can be opened, so the caller can fall back to another front-end.
int dishaimRunWindow(const dishaim::CommandLine* commandLine);
}
