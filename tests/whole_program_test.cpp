// Whole runs of the program as the headless front-end makes them: every key typed ahead, the
// pictures from a directory of small fixtures or, when they are there, the real ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/screen_text.h"
#include "platform/dumps/screen_dumps.h"
#include "platform/pictures/directory_picture_files.h"
#include "support/picture_fixtures.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::image;
using testing::pictureFilesIn;
using testing::TestRun;

const char* const kStartAndClosingPictures[] = {"REDAVOZ.OVL", "VUZERI1.OVL", "DIZUDO2.OVL",
                                                "END.OVL", "VEKLOGO.OVL"};

// All six pictures, blank: the map a whole screen at its stored address, the others short.
void writeAllPictures(const testing::PictureDirectory& pictures) {
    for (const char* name : kStartAndClosingPictures) pictures.writeImage(name, image({0, 0, 0}));
    pictures.writeImage("USA.OVL", image(std::vector<std::uint8_t>(16384, 0)));
}

// The directories a run may take its pictures from: the fixtures, and the real pictures once
// they have been generated.
std::vector<std::string> pictureSources(const testing::PictureDirectory& fixtures) {
    std::vector<std::string> sources = {fixtures.path()};
    if (std::filesystem::exists(std::filesystem::path(DISHAIM_ASSETS_DIR) / "USA.OVL")) {
        sources.push_back(DISHAIM_ASSETS_DIR);
    }
    return sources;
}

std::string padded(const std::string& label, int column) {
    return label + std::string(static_cast<std::size_t>(column - 1) - label.size(), ' ');
}

TEST(WholeProgram, TheWorkedExampleFromTheMapsStart) {
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    for (const std::string& source : pictureSources(fixtures)) {
        // Three keys for the pictures; map moves that come back to the start; 99 west.
        TestRun run(pictureFilesIn(source));
        run.typeScript("abc<down><up><right><left><enter>99<enter>W<enter>");
        const RunOutcome outcome = run.runHeadless();
        // The script ends at the continuation question.
        EXPECT_EQ(outcome.kind, EndKind::stopped) << source << " " << outcome.report;
        const std::vector<std::string> rows = screenTextRows(run.session.screen());
        EXPECT_EQ(run.session.screen().displayMode, DisplayMode::text) << source;
        EXPECT_EQ(rows[0], padded("E.S. LATITUDE ", 30) + "60 N") << source;
        EXPECT_EQ(rows[1], padded("E.S. LONGITUDE", 30) + "100 W") << source;
        EXPECT_EQ(rows[2], padded("SAT. LONGITUDE", 30) + "99 W") << source;
        EXPECT_EQ(rows[3], padded("AZMUTH EQUALS   ", 30) + "178.8") << source;
        EXPECT_EQ(rows[4], padded("ELEVATION EQUALS", 30) + "21.9") << source;
        EXPECT_EQ(rows[5], "CALCULATE ANOTHER (Y/N) ?") << source;
    }
}

TEST(WholeProgram, AnotherCalculationStartsAtTheMapsStartThenTheOrderlyEnd) {
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    for (const std::string& source : pictureSources(fixtures)) {
        // The first station is moved off the start; the second is accepted at once.
        TestRun run(pictureFilesIn(source));
        run.typeScript(
            "abc<down><down><left>4<enter>99<enter>W<enter>Y"
            "<enter>101<enter>w<enter>Nk");
        const RunOutcome outcome = run.runHeadless();
        const ProgramView state = run.session.program();
        const ConsoleState& screen = run.session.screen();
        EXPECT_EQ(outcome.kind, EndKind::orderly) << source << " " << outcome.report;
        EXPECT_EQ(testing::exitStatusOf(outcome), 0) << source;
        EXPECT_EQ(state.station().stationLatitude, 60.0f) << source;
        EXPECT_EQ(state.station().stationLongitude, 100.0f) << source;
        EXPECT_EQ(state.satellite().satLongitude, 101.0f) << source;
        EXPECT_EQ(state.satellite().satSide, "w") << source;
        EXPECT_EQ(state.results().continueKey, "N") << source;
        // The closing pause counted to its end, and the start-up text mode is back, empty.
        EXPECT_EQ(state.cursor().cursorX, 4001.0f) << source;
        EXPECT_EQ(screen.displayMode, DisplayMode::text) << source;
        EXPECT_EQ(screenText(screen), std::string(25, '\n')) << source;
    }
}

TEST(WholeProgram, AnEnterTypedAheadPutsTheRequestLineOnRowOne) {
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    for (const std::string& source : pictureSources(fixtures)) {
        TestRun run(pictureFilesIn(source));
        run.typeScript("abc<enter>");
        const RunOutcome outcome = run.runHeadless();
        EXPECT_EQ(testing::exitStatusOf(outcome), 3) << source;
        const ConsoleState& screen = run.session.screen();
        const std::vector<std::string> rows = screenTextRows(screen);
        // The rest of each row is the map.
        EXPECT_EQ(
            rows[0].rfind("ENTER SATELLITE LONGITUDE (IF DATA IS UNKNOWN JUST TAP RETURN)", 0), 0u)
            << source << ": " << rows[0];
        EXPECT_EQ(rows[1].rfind("DEGREES?", 0), 0u) << source << ": " << rows[1];
        EXPECT_EQ(screen.cursorRow, 2) << source;
        EXPECT_EQ(screen.cursorColumn, 10) << source;
        EXPECT_EQ(screen.displayMode, DisplayMode::graphics) << source;
    }
}

// `count` copies of a key script.
std::string repeated(const std::string& keys, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += keys;
    return script;
}

// A readout as the map and the blow-up view keep it: `count` moves of `step` degrees added to
// `start`, each sum rounded to single precision.
float runningSum(float start, float step, int count) {
    float sum = start;
    for (int i = 0; i < count; ++i) sum = sum + step;
    return sum;
}

TEST(WholeProgram, TheResultsShowTheStationToSevenDigitsAfterEveryKindOfMove) {
    // Each move adds its step to a running sum; the blow-up view first adds the clamp's shift
    // times the fine map step in one multiplication. The expected singles are those sums worked
    // here step by step; the texts are their seven significant digits, worked by hand. A step
    // off in its last digit shows where the sums can show it: thirteen coarse steps south change
    // the text, the fine steps south below 32 degrees and the clamps change the single. (Every
    // sum is rounded to the spacing of the singles near it, which swallows a last-digit error of
    // the blow-up view's steps, or one of the coarse longitude step downwards, on every path.)
    struct Case {
        const char* what;
        std::string moves;
        float latitude;
        float longitude;
        const char* latitudeText;
        const char* longitudeText;
    };
    const float clampedAtTheTop = 60.0f - 19.0f * 0.2702703f;
    const float atTheBottomLeftCorner = runningSum(60.0f, -0.2702703f, 148);
    const float atTheLeftEdge = runningSum(100.0f, 0.1408451f, 213);
    std::vector<Case> cases;
    cases.push_back({"thirteen coarse steps south", repeated("2", 13),
                     runningSum(60.0f, -2.702703f, 13), 100.0f, "24.86487", "100"});
    cases.push_back({"148 fine steps south, to the edge", repeated("<down>", 148),
                     runningSum(60.0f, -0.2702703f, 148), 100.0f, "19.99993", "100"});
    cases.push_back({"28 coarse steps east", repeated("6", 28), 60.0f,
                     runningSum(100.0f, -1.408451f, 28), "60", "60.56347"});
    cases.push_back({"284 fine steps east, to the edge", repeated("<right>", 284), 60.0f,
                     runningSum(100.0f, -0.1408451f, 284), "60", "59.99966"});
    cases.push_back({"the blow-up view at the start, then down and right to its limits",
                     "<ctrl-v>" + repeated("<down>", 95) + repeated("<right>", 289),
                     runningSum(clampedAtTheTop, -0.05376344f, 95),
                     runningSum(100.0f, -0.02808989f, 289), "49.75725", "91.88158"});
    cases.push_back({"the blow-up view at the lower left corner, then up and left to its limits",
                     repeated("<left>", 213) + repeated("<down>", 148) + "<ctrl-v>" +
                         repeated("<up>", 87) + repeated("<left>", 301),
                     runningSum(atTheBottomLeftCorner + 19.0f * 0.2702703f, 0.05376344f, 87),
                     runningSum(atTheLeftEdge - 60.0f * 0.1408451f, 0.02808989f, 301), "29.81257",
                     "130.0049"});
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    for (const Case& c : cases) {
        TestRun run(pictureFilesIn(fixtures.path()));
        run.typeScript("abc" + c.moves + "<enter>99<enter>W<enter>");
        const RunOutcome outcome = run.runHeadless();
        EXPECT_EQ(outcome.kind, EndKind::stopped) << c.what << " " << outcome.report;
        const ProgramView state = run.session.program();
        EXPECT_EQ(state.station().stationLatitude, c.latitude) << std::setprecision(9) << c.what;
        EXPECT_EQ(state.station().stationLongitude, c.longitude) << std::setprecision(9) << c.what;
        const std::vector<std::string> rows = screenTextRows(run.session.screen());
        EXPECT_EQ(rows[0], padded("E.S. LATITUDE ", 30) + c.latitudeText + " N") << c.what;
        EXPECT_EQ(rows[1], padded("E.S. LONGITUDE", 30) + c.longitudeText + " W") << c.what;
    }
}

// What a run typed one input a poll showed of each calculation: the map at its last poll (after
// its idle passes, before Enter), the satellite dialogue at its last wait, the results at the
// continuation question.
struct CalculationScreens {
    ConsoleState map;
    ConsoleState dialogue;
    ConsoleState results;
};

std::vector<CalculationScreens> screensOf(TestRun& run) {
    std::vector<CalculationScreens> calculations;
    ProgramStep previous = ProgramStep::startUp;
    run.runPollByPoll([&](const ConsoleState& screen, WaitKind) {
        const ProgramStep step = run.session.program().step();
        if (step == ProgramStep::map && previous != ProgramStep::map) calculations.emplace_back();
        previous = step;
        if (calculations.empty()) return;
        if (step == ProgramStep::map) calculations.back().map = screen;
        if (step == ProgramStep::satellite) calculations.back().dialogue = screen;
        if (step == ProgramStep::results) calculations.back().results = screen;
    });
    return calculations;
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

TEST(WholeProgram, TheOrdinaryRunAsksForTheSatelliteBelowTheReadouts) {
    // The map makes its idle passes before Enter, so the readouts end at row 3: the request line
    // stands there over the map, the degrees on row 4 and the side on row 5.
    TestRun run(pictureFilesIn(DISHAIM_ASSETS_DIR));
    run.typeScript("abc<idle><enter>99<enter>W<enter>");
    const std::vector<CalculationScreens> calculations = screensOf(run);
    ASSERT_EQ(calculations.size(), 1u);
    const CalculationScreens& seen = calculations[0];

    const std::vector<std::string> map = screenTextRows(seen.map);
    EXPECT_TRUE(startsWith(map[0], "LATITUDE       60.00")) << map[0];
    EXPECT_TRUE(startsWith(map[1], "LONGITUDE     100.00")) << map[1];
    EXPECT_EQ(seen.map.cursorRow, 3);
    EXPECT_EQ(seen.map.cursorColumn, 1);

    // At the last wait the side is typed, the cursor after it.
    const std::vector<std::string> dialogue = screenTextRows(seen.dialogue);
    EXPECT_EQ(seen.dialogue.displayMode, DisplayMode::graphics);
    EXPECT_TRUE(startsWith(dialogue[0], "LATITUDE       60.00")) << dialogue[0];
    EXPECT_TRUE(startsWith(dialogue[1], "LONGITUDE     100.00")) << dialogue[1];
    EXPECT_TRUE(
        startsWith(dialogue[2], "ENTER SATELLITE LONGITUDE (IF DATA IS UNKNOWN JUST TAP RETURN)"))
        << dialogue[2];
    EXPECT_TRUE(startsWith(dialogue[3], "DEGREES? 99")) << dialogue[3];
    EXPECT_TRUE(startsWith(dialogue[4], "(E)AST OR (W)EST? W")) << dialogue[4];
    EXPECT_EQ(seen.dialogue.cursorRow, 5);
    EXPECT_EQ(seen.dialogue.cursorColumn, 20);

    const std::vector<std::string> results = screenTextRows(seen.results);
    EXPECT_EQ(results[0], padded("E.S. LATITUDE ", 30) + "60 N");
    EXPECT_EQ(results[1], padded("E.S. LONGITUDE", 30) + "100 W");
    EXPECT_EQ(results[2], padded("SAT. LONGITUDE", 30) + "99 W");
    EXPECT_EQ(results[3], padded("AZMUTH EQUALS   ", 30) + "178.8");
    EXPECT_EQ(results[4], padded("ELEVATION EQUALS", 30) + "21.9");
    EXPECT_EQ(results[5], "CALCULATE ANOTHER (Y/N) ?");
}

std::filesystem::path goldenDump(const std::string& name) {
    return std::filesystem::path(DISHAIM_ASSETS_DIR).parent_path() / "tests" / "golden" /
           "expected" / name;
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The screen as the headless front-end's PNG dump writes it.
std::string pngDump(const ConsoleState& screen, const testing::PictureDirectory& scratch) {
    const std::string path = scratch.path() + "/screen.png";
    EXPECT_EQ(writePngDump(screen, path), std::nullopt);
    return fileBytes(path);
}

TEST(WholeProgram, TheSecondCalculationShowsTheScreensOfTheFirst) {
    // After Y the map is loaded again and the same keys give the same screens, byte for byte,
    // and the recorded dumps of the first map and results.
    TestRun run(pictureFilesIn(DISHAIM_ASSETS_DIR));
    run.typeScript("abc<idle><enter>99<enter>W<enter>Y<idle><enter>99<enter>W<enter>");
    const std::vector<CalculationScreens> calculations = screensOf(run);
    ASSERT_EQ(calculations.size(), 2u);
    const CalculationScreens& first = calculations[0];
    const CalculationScreens& second = calculations[1];

    EXPECT_EQ(second.map.displayMode, DisplayMode::graphics);
    EXPECT_TRUE(second.map.displayMemory == first.map.displayMemory);
    EXPECT_TRUE(second.dialogue.displayMemory == first.dialogue.displayMemory);
    EXPECT_EQ(second.results.displayMode, DisplayMode::text);
    EXPECT_TRUE(second.results.cells == first.results.cells);

    testing::PictureDirectory scratch;
    for (const CalculationScreens* calculation : {&first, &second}) {
        EXPECT_EQ(screenText(calculation->map), fileBytes(goldenDump("map_start.txt")));
        EXPECT_EQ(pngDump(calculation->map, scratch), fileBytes(goldenDump("map_start.png")));
        EXPECT_EQ(screenText(calculation->results), fileBytes(goldenDump("results_west.txt")));
        EXPECT_EQ(pngDump(calculation->results, scratch),
                  fileBytes(goldenDump("results_west.png")));
    }
    EXPECT_EQ(screenText(second.map), fileBytes(goldenDump("second_cycle_map.txt")));
}

TEST(WholeProgram, AMissingTitlePictureIsReportedOnTheGraphicsScreen) {
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    std::filesystem::remove(std::filesystem::path(fixtures.path()) / "REDAVOZ.OVL");
    TestRun run(pictureFilesIn(fixtures.path()));
    run.typeScript("abc<enter>");
    const RunOutcome outcome = run.runHeadless();
    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    EXPECT_EQ(testing::exitStatusOf(outcome), 1);
    EXPECT_EQ(outcome.report.rfind("File not found at address ", 0), 0u) << outcome.report;
    EXPECT_EQ(run.session.screen().displayMode, DisplayMode::graphics);
    // Row 1 still shows the block the zoom sprite was captured from: no picture covered it.
    EXPECT_EQ(screenTextRows(run.session.screen())[1], outcome.report);
    // No poll came before the report.
    EXPECT_EQ(run.session.console().keys.taken(), 0u);
}

// The pictures of a directory, with the map gone once it has been opened `mapOpens` times.
class MapVanishes : public PictureFiles {
  public:
    MapVanishes(std::string directory, int mapOpens)
        : files_({std::move(directory)}), mapOpensLeft_(mapOpens) {}
    OpenResult open(const std::string& name) override {
        if (name == "USA.OVL" && mapOpensLeft_-- <= 0) return {OpenStatus::notFound, nullptr};
        return files_.open(name);
    }

  private:
    DirectoryPictureFiles files_;
    int mapOpensLeft_ = 0;
};

TEST(WholeProgram, AMapMissingOnTheSecondCycleIsReportedOnTheClearedGraphicsScreen) {
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    TestRun run(std::make_unique<MapVanishes>(fixtures.path(), 1));
    run.typeScript("abc<enter>99<enter>W<enter>Y<enter>");
    const RunOutcome outcome = run.runHeadless();
    const ProgramView state = run.session.program();
    const ConsoleState& screen = run.session.screen();

    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    EXPECT_EQ(testing::exitStatusOf(outcome), 1);
    EXPECT_EQ(outcome.report.rfind("File not found at address ", 0), 0u) << outcome.report;
    EXPECT_EQ(state.results().continueKey, "Y");
    EXPECT_EQ(screen.displayMode, DisplayMode::graphics);
    const std::vector<std::string> rows = screenTextRows(screen);
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1], outcome.report);
    for (std::size_t row = 2; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << "row " << row;
}

}  // namespace
}  // namespace dishaim
