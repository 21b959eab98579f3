// Whole runs of the program as the headless front-end makes them: every key typed ahead, the
// pictures from a directory of small fixtures or, when they are there, the real ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/screen_text.h"
#include "platform/common/directory_picture_files.h"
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
        const ProgramState& state = run.session.program();
        const ConsoleState& screen = run.session.screen();
        EXPECT_EQ(outcome.kind, EndKind::orderly) << source << " " << outcome.report;
        EXPECT_EQ(outcome.exitStatus, kExitOrderly) << source;
        EXPECT_EQ(state.stationLatitude, 60.0f) << source;
        EXPECT_EQ(state.stationLongitude, 100.0f) << source;
        EXPECT_EQ(state.satLongitude, 101.0f) << source;
        EXPECT_EQ(state.satSide, "w") << source;
        EXPECT_EQ(state.continueKey, "N") << source;
        // The closing pause counted to its end, and the start-up text mode is back, empty.
        EXPECT_EQ(state.cursorX, 4001.0f) << source;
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
        EXPECT_EQ(outcome.exitStatus, kExitScriptEnded) << source;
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

TEST(WholeProgram, AMissingTitlePictureIsReportedOnTheGraphicsScreen) {
    testing::PictureDirectory fixtures;
    writeAllPictures(fixtures);
    std::filesystem::remove(std::filesystem::path(fixtures.path()) / "REDAVOZ.OVL");
    TestRun run(pictureFilesIn(fixtures.path()));
    run.typeScript("abc<enter>");
    const RunOutcome outcome = run.runHeadless();
    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    EXPECT_EQ(outcome.exitStatus, kExitRunTimeError);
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
    const ProgramState& state = run.session.program();
    const ConsoleState& screen = run.session.screen();

    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    EXPECT_EQ(outcome.exitStatus, kExitRunTimeError);
    EXPECT_EQ(outcome.report.rfind("File not found at address ", 0), 0u) << outcome.report;
    EXPECT_EQ(state.continueKey, "Y");
    EXPECT_EQ(screen.displayMode, DisplayMode::graphics);
    const std::vector<std::string> rows = screenTextRows(screen);
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1], outcome.report);
    for (std::size_t row = 2; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << "row " << row;
}

}  // namespace
}  // namespace dishaim
