#include "platform/terminal/terminal_front_end.h"

#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/run_program.h"
#include "console/console.h"
#include "console/screen_text.h"
#include "platform/common/command_line.h"
#include "platform/common/screen_dumps.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/terminal/terminal_session.h"

namespace dishaim {

namespace {

// The screen's rows down to the last one that holds anything.
std::string finalScreenText(const ConsoleState& state) {
    std::vector<std::string> rows = screenTextRows(state);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

bool writeDumps(const CommandLine& commandLine, const ConsoleState& state) {
    bool written = true;
    if (commandLine.dumpTextPath) written &= writeTextDump(state, *commandLine.dumpTextPath);
    if (commandLine.dumpPngPath) written &= writePngDump(state, *commandLine.dumpPngPath);
    return written;
}

}  // namespace

int runTerminalFrontEnd(const CommandLine& commandLine) {
    TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
    std::string error;
    if (!session.begin(error)) {
        std::cerr << "dishaim: " << error << "\n";
        return kExitRunTimeError;
    }
    TerminalPlatform platform(session, commandLine.mute);
    DirectoryPictureFiles files(pictureDirectories(commandLine));
    Console console(platform, files);
    ProgramState state;
    RunOutcome outcome;
    try {
        outcome = runProgram(console, state);
        platform.drawNow(console.state);
    } catch (const std::exception& failure) {
        session.end();
        std::cerr << "dishaim: " << failure.what() << "\n";
        return kExitRunTimeError;
    }
    session.end();

    if (outcome.kind == EndKind::runTimeError || outcome.kind == EndKind::userBreak) {
        std::cout << finalScreenText(console.state) << std::flush;
    }
    if (!writeDumps(commandLine, console.state) && outcome.exitStatus == kExitOrderly) {
        return kExitRunTimeError;
    }
    return outcome.exitStatus;
}

}  // namespace dishaim
