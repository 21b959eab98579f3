// dishaim's entry point: reads the command line and hands the run to a front-end.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/run_ends.h"
#include "platform/command_line/command_line.h"
#include "platform/headless/headless_front_end.h"
#include "platform/window/window_front_end.h"
#if DISHAIM_HAVE_AIM
#include "platform/aim/aim_command.h"
#endif
#if DISHAIM_HAVE_TERMINAL
#include "platform/terminal/terminal_front_end.h"
#endif

namespace {

using dishaim::FrontEndChoice;

[[maybe_unused]] bool onATerminal() {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

// The value of an environment variable that is set and not empty, else nothing.
[[maybe_unused]] const char* setVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Why --window found nothing to open a window on: no window module, no display named at all, or
// one named that could not be opened.
int noDisplayForWindow(const std::string& whyNot) {
    if (!whyNot.empty()) {
        std::cerr << "dishaim: --window: " << whyNot << "; try --terminal or --headless\n";
        return dishaim::kExitBadCommandLine;
    }
    const char* display = setVariable("DISPLAY");
    if (display == nullptr) display = setVariable("WAYLAND_DISPLAY");
    if (display != nullptr) {
        std::cerr << "dishaim: --window: the display " << display
                  << " cannot be opened; try --terminal or --headless\n";
    } else {
        std::cerr << "dishaim: --window: there is no display (DISPLAY and WAYLAND_DISPLAY are not "
                     "set); try --terminal or --headless\n";
    }
    return dishaim::kExitBadCommandLine;
}

int noScreen() {
    std::cerr << "dishaim: no display to open a window on and no terminal to run in; "
                 "use --headless --keys ..., or the web page (see README.md)\n";
    return dishaim::kExitBadCommandLine;
}

int runAim(int argc, char** argv) {
#if DISHAIM_HAVE_AIM
    return dishaim::runAimCommand(argc, argv);
#else
    (void)argc;
    (void)argv;
    std::cerr << "dishaim: aim: this build has no aim command (configured with DISHAIM_AIM off)\n";
    return dishaim::kExitBadCommandLine;
#endif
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
    // The window when one opens (the window module is loaded only then), else the terminal.
    const dishaim::WindowRun run = dishaim::runWindowFrontEnd(line);
    if (run.exitStatus) return *run.exitStatus;
    if (line.frontEnd == FrontEndChoice::window) return noDisplayForWindow(run.whyNot);
#if DISHAIM_HAVE_TERMINAL
    if (onATerminal()) {
        return dishaim::runTerminalFrontEnd(line);
    }
#endif
    return noScreen();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "aim") return runAim(argc, argv);
    const dishaim::CommandLineParse parse = dishaim::parseCommandLine(argc, argv);
    if (!parse.commandLine) {
        std::cerr << "dishaim: " << parse.error << "\n";
        return dishaim::kExitBadCommandLine;
    }
    if (parse.commandLine->help) {
        std::cout << dishaim::helpText();
        return 0;
    }
    if (parse.commandLine->version) {
        std::cout << dishaim::versionText();
        return 0;
    }
    return runChosenFrontEnd(*parse.commandLine);
}
