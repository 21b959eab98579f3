// dishaim's entry point: reads the command line and hands the run to a front-end.
#include <unistd.h>

#include <iostream>
#include <string_view>

#include "app/run_program.h"
#include "platform/aim/aim_command.h"
#include "platform/common/command_line.h"
#include "platform/headless/headless_platform.h"
#if DISHAIM_HAVE_SDL
#include "platform/sdl/window_front_end.h"
#endif
#if DISHAIM_HAVE_TERMINAL
#include "platform/terminal/terminal_front_end.h"
#endif

namespace {

using dishaim::FrontEndChoice;

[[maybe_unused]] bool onATerminal() {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

int noScreen() {
    std::cerr << "dishaim: no display to open a window on and no terminal to run in; "
                 "use --headless --keys ..., or the web page (see README.md)\n";
    return dishaim::kExitBadCommandLine;
}

int runChosenFrontEnd(const dishaim::CommandLine& line) {
    switch (line.frontEnd) {
        case FrontEndChoice::headless:
            return dishaim::runHeadlessFrontEnd(line);
        case FrontEndChoice::terminal:
#if DISHAIM_HAVE_TERMINAL
            if (onATerminal()) return dishaim::runTerminalFrontEnd(line);
#endif
            std::cerr << "dishaim: --terminal needs standard input and output on a terminal\n";
            return dishaim::kExitBadCommandLine;
        case FrontEndChoice::window:
        case FrontEndChoice::automatic:
            break;
    }
#if DISHAIM_HAVE_SDL
    if (const auto status = dishaim::runWindowFrontEnd(line)) return *status;
#endif
#if DISHAIM_HAVE_TERMINAL
    if (line.frontEnd == FrontEndChoice::automatic && onATerminal()) {
        return dishaim::runTerminalFrontEnd(line);
    }
#endif
    return noScreen();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "aim") return dishaim::runAimCommand(argc, argv);
    const dishaim::CommandLineParse parse = dishaim::parseCommandLine(argc, argv);
    if (!parse.commandLine) {
        std::cerr << "dishaim: " << parse.error << "\n" << dishaim::helpText();
        return dishaim::kExitBadCommandLine;
    }
    if (parse.commandLine->help) {
        std::cout << dishaim::helpText();
        return 0;
    }
    return runChosenFrontEnd(*parse.commandLine);
}
