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
        const Wait wait = session.advance();
        if (wait.kind == WaitKind::stepEntered) log.observe(session.program());
        const HostQueue queue{session.queuedInputs(), false};
        switch (nextMove(wait, session.settled(), queue, frontEnd.kind())) {
            case NextMove::finish:
                return std::nullopt;
            case NextMove::soundTone:
                frontEnd.startTone(wait.toneFrequencyHz, wait.toneDurationMs);
                break;
            case NextMove::holdPause:
                if (auto stop = frontEnd.holdClosingPause(session)) return stop;
                break;
            case NextMove::askUser:
                if (auto stop = frontEnd.awaitInput(session, wait)) return stop;
                break;
            case NextMove::advance:
            case NextMove::handInput:  // a front-end pushes its keys into the session itself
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
    const bool forAPerson = frontEnd.kind() == HostKind::interactive;
    session.announceSteps(forAPerson);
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
    if (forAPerson && !calculations.calculations().empty()) {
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
