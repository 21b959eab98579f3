// Whole runs of the program through the headless runner: every key typed ahead, the pictures
// from a directory of small fixtures or, when they are there, the real ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "console/screen_text.h"
#include "platform/headless/headless_platform.h"
#include "support/picture_fixtures.h"

namespace dishaim {
namespace {

using testing::image;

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
        HeadlessRun run("abc<down><up><right><left><enter>99<enter>W<enter>", {source});
        const RunOutcome outcome = run.runProgram();
        // The script ends at the continuation question.
        EXPECT_EQ(outcome.kind, EndKind::stopped) << source << " " << outcome.report;
        const std::vector<std::string> rows = screenTextRows(run.console.state);
        EXPECT_EQ(run.console.state.displayMode, DisplayMode::text) << source;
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
        HeadlessRun run(
            "abc<down><down><left>4<enter>99<enter>W<enter>Y"
            "<enter>101<enter>w<enter>Nk",
            {source});
        const RunOutcome outcome = run.runProgram();
        EXPECT_EQ(outcome.kind, EndKind::orderly) << source << " " << outcome.report;
        EXPECT_EQ(outcome.exitStatus, kExitOrderly) << source;
        EXPECT_EQ(run.state.stationLatitude, 60.0f) << source;
        EXPECT_EQ(run.state.stationLongitude, 100.0f) << source;
        EXPECT_EQ(run.state.satLongitude, 101.0f) << source;
        EXPECT_EQ(run.state.satSide, "w") << source;
        EXPECT_EQ(run.state.continueKey, "N") << source;
        // The closing pause counted to its end, and the start-up text mode is back, empty.
        EXPECT_EQ(run.state.cursorX, 4001.0f) << source;
        EXPECT_EQ(run.console.state.displayMode, DisplayMode::text) << source;
        EXPECT_EQ(screenText(run.console.state), std::string(25, '\n')) << source;
    }
}

TEST(WholeProgram, AnEnterTypedAheadPutsTheRequestLineOnRowOne) {
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    for (const std::string& source : pictureSources(fixtures)) {
        HeadlessRun run("abc<enter>", {source});
        const RunOutcome outcome = run.runProgram();
        EXPECT_EQ(outcome.exitStatus, kExitScriptEnded) << source;
        const std::vector<std::string> rows = screenTextRows(run.console.state);
        // The rest of each row is the map.
        EXPECT_EQ(
            rows[0].rfind("ENTER SATELLITE LONGITUDE (IF DATA IS UNKNOWN JUST TAP RETURN)", 0), 0u)
            << source << ": " << rows[0];
        EXPECT_EQ(rows[1].rfind("DEGREES?", 0), 0u) << source << ": " << rows[1];
        EXPECT_EQ(run.console.state.cursorRow, 2) << source;
        EXPECT_EQ(run.console.state.cursorColumn, 10) << source;
        EXPECT_EQ(run.console.state.displayMode, DisplayMode::graphics) << source;
    }
}

TEST(WholeProgram, AMissingTitlePictureIsReportedOnTheGraphicsScreen) {
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    std::filesystem::remove(std::filesystem::path(fixtures.path()) / "REDAVOZ.OVL");
    HeadlessRun run("abc<enter>", {fixtures.path()});
    const RunOutcome outcome = run.runProgram();
    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    EXPECT_EQ(outcome.exitStatus, kExitRunTimeError);
    EXPECT_EQ(outcome.report.rfind("File not found at address ", 0), 0u) << outcome.report;
    EXPECT_EQ(run.console.state.displayMode, DisplayMode::graphics);
    // Row 1 still shows the block the zoom sprite was captured from: no picture covered it.
    EXPECT_EQ(screenTextRows(run.console.state)[1], outcome.report);
    EXPECT_EQ(run.platform.pollCount(), 0u);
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
    HeadlessPlatform platform(parseKeyScript("abc<enter>99<enter>W<enter>Y<enter>").events);
    MapVanishes files(fixtures.path(), 1);
    Console console(platform, files);
    ProgramState state;
    const RunOutcome outcome = runProgram(console, state);

    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    EXPECT_EQ(outcome.exitStatus, kExitRunTimeError);
    EXPECT_EQ(outcome.report.rfind("File not found at address ", 0), 0u) << outcome.report;
    EXPECT_EQ(state.continueKey, "Y");
    EXPECT_EQ(console.state.displayMode, DisplayMode::graphics);
    const std::vector<std::string> rows = screenTextRows(console.state);
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1], outcome.report);
    for (std::size_t row = 2; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << "row " << row;
}

}  // namespace
}  // namespace dishaim
