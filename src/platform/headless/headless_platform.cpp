/*
 * Feeds a prepared key script to a console run and turns the run's end into an exit status. The
 * platform's queue is filled at construction and only shrinks: key polls take keys from its front
 * and break checks take breaks, so the script's order holds between the two. `HeadlessRun` joins
 * that platform to a console and the program's state, and the front-end function runs it, then
 * reports and writes the dumps.
 */
#include "platform/headless/headless_platform.h"

#include <iostream>
#include <stdexcept>

#include "console/errors.h"
#include "platform/common/command_line.h"
#include "platform/common/screen_dumps.h"

namespace dishaim {

HeadlessPlatform::HeadlessPlatform(std::vector<ScriptEvent> script)
    : queue_(script.begin(), script.end()) {}

std::optional<KeyPress> HeadlessPlatform::nextKey(const ConsoleState&, PollPurpose purpose) {
    ++polls_;
    if (!queue_.empty() && !queue_.front().isBreak) {
        emptyPollsInARow_ = 0;
        KeyPress key = queue_.front().key;
        queue_.pop_front();
        return key;
    }
    // The script is used up (or a break waits for its turn, which `takeBreakSignal` gives it).
    if (queue_.empty()) {
        ++emptyPollsInARow_;
        // With the script "a", the first ordinary poll gives the key, the second returns nothing
        // and the third throws; a line editor poll throws at its first empty queue.
        if (purpose == PollPurpose::lineEditor || emptyPollsInARow_ >= 2) {
            throw StopRequested{kExitScriptEnded};
        }
    }
    return std::nullopt;
}

bool HeadlessPlatform::takeBreakSignal() {
    // A break behind unread keys stays hidden until `nextKey` has taken them.
    if (queue_.empty() || !queue_.front().isBreak) return false;
    queue_.pop_front();
    return true;
}

void HeadlessPlatform::tone(int, int) {
    ++tones_;
}

namespace {

std::vector<ScriptEvent> parsedOrThrow(const std::string& keyScript) {
    KeyScriptParse parse = parseKeyScript(keyScript);
    if (!parse.error.empty()) throw std::invalid_argument(parse.error);
    return std::move(parse.events);
}

}  // namespace

// Members are built in declaration order, so `platform` and `files` exist when `console` receives
// them.
HeadlessRun::HeadlessRun(const std::string& keyScript, std::vector<std::string> pictureDirs)
    : platform(parsedOrThrow(keyScript)), files(std::move(pictureDirs)), console(platform, files) {}

RunOutcome HeadlessRun::runProgram() {
    return dishaim::runProgram(console, state);
}

RunOutcome HeadlessRun::run(const std::function<void(Console&, ProgramState&)>& body) {
    return runOnConsole(console, [&](Console& c) { body(c, state); });
}

int runHeadlessFrontEnd(const CommandLine& commandLine) {
    HeadlessRun run(commandLine.keyScript.value_or(""), pictureDirectories(commandLine));
    const RunOutcome outcome = run.runProgram();
    if (!outcome.report.empty()) std::cerr << "dishaim: " << outcome.report << "\n";
    bool written = true;
    if (commandLine.dumpTextPath)
        written &= writeTextDump(run.console.state, *commandLine.dumpTextPath);
    if (commandLine.dumpPngPath)
        written &= writePngDump(run.console.state, *commandLine.dumpPngPath);
    // A failed dump changes only an orderly status; a run that ended otherwise keeps its own.
    if (!written && outcome.exitStatus == kExitOrderly) return kExitRunTimeError;
    return outcome.exitStatus;
}

}  // namespace dishaim
