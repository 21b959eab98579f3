// The terminal front-end: dishaim in the terminal it was started from (over SSH, on a server).
//
// The run takes the terminal over (raw mode, the alternate screen), plays the whole program in it
// and gives it back on every way out. After an error report or a break the last screen's text is
// printed on the normal screen, so the report can still be read there.
#pragma once

namespace dishaim {

struct CommandLine;

// Runs the program in the terminal on standard input and output; returns the exit status.
int runTerminalFrontEnd(const CommandLine& commandLine);

}  // namespace dishaim
