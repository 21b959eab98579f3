// dishaim's entry point: reads the command line and hands the run to a front-end.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/command_line/command_line.h"
#include "platform/files/standard_streams.h"
#include "platform/headless/headless_front_end.h"
#include "platform/run/exit_status.h"
#include "platform/window/window_front_end.h"
#if DISHAIM_HAVE_AIM
#include "platform/aim/aim_command.h"
#endif
#if DISHAIM_HAVE_TERMINAL
#include "platform/terminal/terminal_front_end.h"
#endif

namespace {

using dishaim::exitStatus;
using dishaim::FrontEndChoice;
using dishaim::hostEnded;
using dishaim::RunEnd;
using dishaim::writeStandardError;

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
        writeStandardError("dishaim: --window: " + whyNot + "; try --terminal or --headless\n");
        return exitStatus(hostEnded(RunEnd::noScreen));
    }
    const char* display = setVariable("DISPLAY");
    if (display == nullptr) display = setVariable("WAYLAND_DISPLAY");
    if (display != nullptr) {
        writeStandardError(std::string("dishaim: --window: the display ") + display +
                           " cannot be opened; try --terminal or --headless\n");
    } else {
        writeStandardError(
            "dishaim: --window: there is no display (DISPLAY and WAYLAND_DISPLAY are not set); "
            "try --terminal or --headless\n");
    }
    return exitStatus(hostEnded(RunEnd::noScreen));
}

int noScreen() {
    writeStandardError(
        "dishaim: no display to open a window on and no terminal to run in; "
        "use --headless --keys ..., or the web page (see README.md)\n");
    return exitStatus(hostEnded(RunEnd::noScreen));
}

int runAim(int argc, char** argv) {
#if DISHAIM_HAVE_AIM
    return dishaim::runAimCommand(argc, argv);
#else
    (void)argc;
    (void)argv;
    writeStandardError(
        "dishaim: aim: this build has no aim command (configured with DISHAIM_AIM off)\n");
    return exitStatus(hostEnded(RunEnd::badCommandLine));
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
            writeStandardError(
                "dishaim: --terminal needs standard input and output on a terminal\n");
            return exitStatus(hostEnded(RunEnd::noScreen));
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

// --help and --version: the text on standard output, or why it could not be written.
int printText(const std::string& text) {
    if (const auto problem = dishaim::writeStandardOutput(text)) {
        writeStandardError("dishaim: " + *problem + "\n");
        return exitStatus(
            dishaim::withWriteFailed(dishaim::programEnded(dishaim::EndKind::orderly)));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    dishaim::prepareStandardStreams();
    if (argc > 1 && std::string_view(argv[1]) == "aim") return runAim(argc, argv);
    const dishaim::CommandLineParse parse = dishaim::parseCommandLine(argc, argv);
    if (!parse.commandLine) {
        writeStandardError("dishaim: " + parse.error + "\n");
        return exitStatus(hostEnded(RunEnd::badCommandLine));
    }
    if (parse.commandLine->help) return printText(dishaim::helpText());
    if (parse.commandLine->version) return printText(dishaim::versionText());
    return runChosenFrontEnd(*parse.commandLine);
}
