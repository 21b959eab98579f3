// Fuzz target: the whole program in a session, with the real pictures, fed arbitrary key scripts
// (every byte a key, 0 and a scan code an extended key, 0 0 the break key). The keys go in one a
// poll, so that every poll can be looked at; once they are used up, the run stops where the
// headless front-end stops it.
//
// Every run must end, in an orderly way, with a report, with a break, or at the script's end,
// after no more polls than the script has keys and the two empty polls that stop a used-up
// script. At every poll the console's invariants hold (cursor on the screen, mode, adapter mode
// and line width in agreement, the memory of the other mode blank, no cursor shown outside line
// input). Each end leaves what it must: the orderly end the start-up text mode, empty, with the
// cursor home; a report (with intact pictures only "Overflow" or "Division by zero" can come)
// on its own row with an empty row below and the cursor under that; "*Break*" on its own row
// with the cursor below.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/glyphs.h"
#include "fuzz_keys.h"
#include "support/console_invariants.h"
#include "support/fault_picture_files.h"
#include "support/screen_rows.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "whole program: %s\n", what.c_str());
    std::abort();
}

testing::MemoryPictureFiles& realPictures() {
    static testing::MemoryPictureFiles pictures;
    return pictures;
}

void loadRealPictures() {
    std::optional<testing::MemoryPictureFiles> read = testing::picturesInMemory(DISHAIM_ASSETS_DIR);
    if (!read) fail("the pictures are not all in " DISHAIM_ASSETS_DIR);
    realPictures() = std::move(*read);
}

// Whether row `row` starts with `text` (its codes in the text mode, their glyphs in the
// graphics mode) and, in the text mode, holds nothing after it. Looks only at that row: the
// check runs at the end of every run.
bool rowShows(const ConsoleState& state, int row, const std::string& text) {
    const bool textMode = state.displayMode == DisplayMode::text;
    for (int column = 1; column <= state.lineWidth; ++column) {
        const std::size_t index = static_cast<std::size_t>(column - 1);
        if (index >= text.size() && !textMode) break;  // the rest of the row is the picture's
        const auto code = static_cast<std::uint8_t>(index < text.size() ? text[index] : ' ');
        if (textMode) {
            if (state.cells[static_cast<std::size_t>(row - 1)][index].code != code) return false;
            continue;
        }
        for (int line = 0; line < 8; ++line) {
            const int y = 8 * (row - 1) + line;
            const int offset = 8192 * (y % 2) + 80 * (y / 2) + (column - 1);
            if (state.displayMemory[static_cast<std::size_t>(offset)] !=
                glyphOf(code)[static_cast<std::size_t>(line)]) {
                return false;
            }
        }
    }
    return true;
}

// A report stands on its own row with an empty row below it and the cursor under that; "*Break*"
// has the cursor right below it.
void expectReportAboveCursor(const ConsoleState& state, const std::string& report, int rowsAbove) {
    const int reportRow = state.cursorRow - rowsAbove;
    if (reportRow < 1) fail("no room for the report above the cursor");
    if (!rowShows(state, reportRow, report)) {
        fail("the row of the report shows \"" + testing::screenRow(state, reportRow) +
             "\" instead of \"" + report + "\"");
    }
    // In the graphics mode the row below is the picture's.
    if (state.displayMode == DisplayMode::text && rowsAbove == 2 &&
        !rowShows(state, reportRow + 1, "")) {
        fail("no empty row below the report");
    }
    if (state.cursorColumn != 1) fail("the cursor not in column 1 after the report");
}

}  // namespace
}  // namespace dishaim

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dishaim::loadRealPictures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dishaim;
    const std::vector<TypedInput> inputs = fuzzing::keysFromBytes(std::span(data, size));
    testing::CountingPictureFiles files(realPictures());
    testing::TestRun run(testing::borrowed(files));
    run.script.assign(inputs.begin(), inputs.end());
    std::size_t polls = 0;
    const RunOutcome outcome = run.runPollByPoll(
        [&polls](const ConsoleState& screen, WaitKind wait) {
            const std::string broken =
                testing::brokenConsoleInvariant(screen, wait == WaitKind::keyAtProgramPoll);
            if (!broken.empty()) fail("at poll " + std::to_string(polls) + ": " + broken);
            ++polls;
        },
        testing::ScriptEnd::asHeadless);
    const ConsoleState& screen = run.session.screen();

    if (polls > inputs.size() + 2) fail("more polls than the script allows");
    if (files.opens() != files.closes()) fail("a picture file left open");
    const std::string broken = testing::brokenConsoleInvariant(screen, false);
    if (!broken.empty()) fail("at the end: " + broken);
    switch (outcome.kind) {
        case EndKind::orderly: {
            if (testing::exitStatusOf(outcome) != 0) fail("the orderly end's status");
            if (run.closingPauses != 1) fail("an orderly end without the closing screens");
            if (screen.displayMode != DisplayMode::text ||
                screen.adapterMode != screen.startAdapterMode) {
                fail("the orderly end not back in the start-up text mode");
            }
            if (screenText(screen) != std::string(25, '\n')) fail("the orderly end's screen");
            if (screen.cursorRow != 1 || screen.cursorColumn != 1) {
                fail("the orderly end's cursor");
            }
            break;
        }
        case EndKind::runTimeError: {
            static const std::regex report(
                "(Overflow|Division by zero) at address [0-9A-F]{4}:[0-9A-F]{4}");
            if (testing::exitStatusOf(outcome) != 1) fail("a report's status");
            if (!std::regex_match(outcome.report, report)) fail("the report " + outcome.report);
            expectReportAboveCursor(screen, outcome.report, 2);
            break;
        }
        case EndKind::userBreak:
            if (testing::exitStatusOf(outcome) != 130) fail("a break's status");
            expectReportAboveCursor(screen, "*Break*", 1);
            break;
        case EndKind::stopped:
            if (testing::exitStatusOf(outcome) != 3) fail("a stop that is not the script's end");
            if (!run.pollInputs.empty()) fail("stopped with keys still to type");
            break;
    }
    return 0;
}
