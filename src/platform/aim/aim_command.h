// `dishaim aim`: today's pointing figures for scripts and installers, on standard output; bad
// input gives one line on standard error, nothing on standard output, and exit status 2.
#pragma once

namespace dishaim {

// Runs `dishaim aim ...`: argv[0] is the program, argv[1] "aim", the rest its options.
int runAimCommand(int argc, char** argv);

}  // namespace dishaim
