#include "platform/run/front_end_run.h"

#include <iostream>

#include "platform/command_line/key_script.h"
#include "platform/dumps/screen_dumps.h"
#include "platform/figures/calculation_log.h"
#include "platform/figures/today.h"
#include "platform/pictures/directory_picture_files.h"

namespace dishaim {

namespace {

// Drives the session until the run ends or the front-end stops it.
std::optional<EarlyStop> drive(Session& session, FrontEnd& frontEnd, CalculationLog& log) {
    for (;;) {
        const Advance wait = session.advance();
        switch (wait.waitingFor) {
            case SessionWait::stepEntered:
                log.observe(session.program());
                break;
            case SessionWait::ended:
                return std::nullopt;
            case SessionWait::tone:
                frontEnd.startTone(wait.toneFrequencyHz, wait.toneDurationMs);
                break;
            case SessionWait::closingPause:
                if (auto stop = frontEnd.holdClosingPause(session)) return stop;
                break;
            case SessionWait::keyAtProgramPoll:
            case SessionWait::keyAtLineEditor:
                // Keys typed ahead go in first; the front-end is asked only when none is left.
                if (session.queuedInputs() > 0) break;
                if (auto stop = frontEnd.awaitInput(session, wait)) return stop;
                break;
        }
    }
}

bool writeDumps(const CommandLine& commandLine, const ConsoleState& screen) {
    bool written = true;
    if (commandLine.dumpTextPath) written &= writeTextDump(screen, *commandLine.dumpTextPath);
    if (commandLine.dumpPngPath) written &= writePngDump(screen, *commandLine.dumpPngPath);
    return written;
}

}  // namespace

int runOnFrontEnd(const CommandLine& commandLine, FrontEnd& frontEnd) {
    auto pictures = std::make_unique<DirectoryPictureFiles>(pictureDirectories(commandLine));
    const DirectoryPictureFiles& pictureFiles = *pictures;
    Session session(std::move(pictures));
    session.announceSteps(frontEnd.printsCalculations());
    if (commandLine.keyScript) {
        // The command line has checked the script already.
        for (const TypedInput& input : parseKeyScript(*commandLine.keyScript).events) {
            session.push(input);
        }
    }
    CalculationLog calculations;
    const std::optional<EarlyStop> stop = drive(session, frontEnd, calculations);
    if (stop) session.stop();
    frontEnd.finish(session, stop.has_value());
    int status = stop ? stop->exitStatus : session.outcome().exitStatus;
    if (!stop && !session.outcome().report.empty()) {
        std::cerr << "dishaim: " << session.outcome().report << "\n";
        // Which picture, and where it was looked for, when a picture is what failed.
        if (session.outcome().kind == EndKind::runTimeError && !pictureFiles.problem().empty()) {
            std::cerr << "dishaim: " << pictureFiles.problem() << "\n";
        }
        std::cerr << std::flush;
        frontEnd.holdFinalScreen(session);
    }
    if (stop && stop->bySignal) return status;
    if (frontEnd.printsCalculations() && !calculations.calculations().empty()) {
        const pointing::CalendarDate today = todayUtc();
        for (const Calculation& calculation : calculations.calculations()) {
            std::cout << calculationLine(calculation, today) << "\n";
        }
        std::cout << std::flush;
    }
    // A dump that cannot be written turns a run that would count as a success into a failure.
    if (!writeDumps(commandLine, session.screen()) &&
        (status == kExitOrderly || status == kExitScriptEnded)) {
        status = kExitRunTimeError;
    }
    return status;
}

}  // namespace dishaim
