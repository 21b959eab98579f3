/*
 * Takes a run from the command line to its exit status. The key script goes into the session
 * first; then a loop alternates `advance` with the move the drive policy picks, until the program
 * ends or the front-end returns an early stop. What follows is in a fixed order: the front-end's
 * final text, the report on standard error, the calculation lines, the dumps, and last the status,
 * which depends on whether those writes worked.
 */
#include "platform/run/front_end_run.h"

#include "platform/command_line/key_script.h"
#include "platform/dumps/screen_dumps.h"
#include "platform/figures/calculation_log.h"
#include "platform/figures/station_tables.h"
#include "platform/figures/today.h"
#include "platform/files/standard_streams.h"
#include "platform/pictures/directory_picture_files.h"

namespace dishaim {

namespace {

// Drives the session until the run ends or the front-end stops it.
std::optional<EarlyStop> drive(Session& session, FrontEnd& frontEnd, CalculationLog& log) {
    for (;;) {
        const Wait wait = session.advance();
        // Logged before any move is made, because the next `advance` lets the program go on from
        // this step.
        if (wait.kind == WaitKind::stepEntered) log.stepEntered(session.program());
        // `holdsInput` is always false: the whole key script was pushed before the loop began, so
        // the policy never answers `handInput` here.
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

// Writes the dumps asked for; false, each failure told on standard error, when any is lost.
bool writeDumps(const CommandLine& commandLine, const ConsoleState& screen) {
    // Both dumps are tried while the array is filled, before either result is looked at, so a text
    // dump that fails does not keep the PNG from being written.
    std::optional<std::string> problems[] = {
        commandLine.dumpTextPath ? writeTextDump(screen, *commandLine.dumpTextPath) : std::nullopt,
        commandLine.dumpPngPath ? writePngDump(screen, *commandLine.dumpPngPath) : std::nullopt,
    };
    bool written = true;
    for (const std::optional<std::string>& problem : problems) {
        if (!problem) continue;
        writeStandardError("dishaim: " + *problem + "\n");
        written = false;
    }
    return written;
}

}  // namespace

int runOnFrontEnd(const CommandLine& commandLine, FrontEnd& frontEnd) {
    auto pictures = std::make_unique<DirectoryPictureFiles>(pictureDirectories(commandLine));
    // The session takes over the pointer on the next line; this reference is kept to ask for
    // `problem()` after the run, and counts on the session keeping the object alive.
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
    calculations.runEnded(session.program());
    StandardOutput output;
    output.write(frontEnd.finish(session, stop.has_value()));
    RunFacts facts = stop ? *stop : programEnded(session.outcome().kind);
    // An early stop, or an end with an empty report, skips the hold of the final screen along with
    // the report.
    if (!stop && !session.outcome().report.empty()) {
        writeStandardError("dishaim: " + session.outcome().report + "\n");
        // Which picture, and where it was looked for, when a picture is what failed.
        if (session.outcome().kind == EndKind::runTimeError && !pictureFiles.problem().empty()) {
            writeStandardError("dishaim: " + pictureFiles.problem() + "\n");
        }
        frontEnd.holdFinalScreen(session);
    }
    // A signal leaves before the calculation lines and the dumps, and a failed write of the final
    // text no longer counts: SIGTERM gives 128 + 15 = 143 either way.
    if (facts.end == RunEnd::signal) return exitStatus(facts);
    if (forAPerson && !calculations.calculations().empty()) {
        const pointing::CalendarDate today = todayUtc();
        const std::vector<Calculation>& done = calculations.calculations();
        std::vector<pointing::Station> stations;
        for (const Calculation& calculation : done) {
            stations.push_back(calculationStation(calculation));
        }
        // `near[i]` is read beside `done[i]` below, so the stations must stay in the order of the
        // calculations, one for each.
        const std::vector<std::optional<std::string>> near =
            placesNear(stations, commandLine.executablePath);
        std::string lines;
        for (std::size_t i = 0; i < done.size(); ++i) {
            lines += calculationLine(done[i], today, near[i]) + "\n";
        }
        output.write(lines);
    }
    const bool dumpsWritten = writeDumps(commandLine, session.screen());
    // Set last, once everything has been written: a lost dump turns status 0 or 3 into 1, while a
    // break keeps 130.
    facts.writeFailed = output.failed() || !dumpsWritten;
    return exitStatus(facts);
}

}  // namespace dishaim
