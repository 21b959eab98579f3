// The 1986 figures `dishaim aim` reports: the adapter gives what the program's own results screen
// shows after a whole headless run to the same station and satellite.
#include "platform/figures/model_1986.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_ends.h"
#include "console/number_text.h"
#include "console/screen_text.h"
#include "support/picture_fixtures.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::image;

void writeBlankPictures(const testing::PictureDirectory& pictures) {
    for (const char* name :
         {"REDAVOZ.OVL", "VUZERI1.OVL", "DIZUDO2.OVL", "END.OVL", "VEKLOGO.OVL"}) {
        pictures.writeImage(name, image({0, 0, 0}));
    }
    pictures.writeImage("USA.OVL", image(std::vector<std::uint8_t>(16384, 0)));
}

// The number a results row shows, after its label.
std::string shownNumber(const std::string& row) {
    const auto start = row.find_first_not_of(' ', 16);
    return row.substr(start, row.find_last_not_of(' ') + 1 - start);
}

std::string numberText(float value) {
    const std::string text = formatNumber(value);
    return text.substr(text.find_first_not_of(' '));
}

TEST(Model1986, GivesWhatTheResultsScreenShows) {
    testing::PictureDirectory pictures;
    writeBlankPictures(pictures);
    // The map's start, stations moved ten pixels at a time, satellites on both sides.
    for (const char* keys :
         {"<enter>99<enter>W<enter>", "<enter>113<enter>w<enter>",
          "2222444<enter>61.5<enter>W<enter>", "22228888866<enter>9<enter>E<enter>",
          "222222222222666666<enter>139<enter>W<enter>",
          "2222222222<right><down><enter>101.3<enter>W<enter>"}) {
        testing::TestRun run(testing::pictureFilesIn(pictures.path()));
        run.typeScript(std::string("abc") + keys);
        const RunOutcome outcome = run.runHeadless();
        ASSERT_EQ(outcome.kind, EndKind::stopped) << keys << " " << outcome.report;
        const std::vector<std::string> rows = screenTextRows(run.session.screen());

        const EarthStation& station = run.session.program().station();
        const Satellite& satellite = run.session.program().satellite();
        const Model1986 model =
            model1986LookAngles(station.stationLatitude, station.stationLongitude,
                                satellite.satLongitude, satellite.satSide);
        ASSERT_TRUE(model.angles) << keys << " " << model.error;
        EXPECT_EQ(numberText(model.angles->azimuthDeg), shownNumber(rows[3])) << keys;
        EXPECT_EQ(numberText(model.angles->elevationDeg), shownNumber(rows[4])) << keys;
    }
}

TEST(Model1986, AComputationThatStopsGivesItsErrorAndNoFigures) {
    const Model1986 overflow = model1986LookAngles(60.0f, 100.0f, 1e38f, "W");
    EXPECT_FALSE(overflow.angles);
    EXPECT_EQ(overflow.error, "Overflow");
    // On the equator the azimuth's formula divides by the sine of the latitude.
    const Model1986 equator = model1986LookAngles(0.0f, 100.0f, 101.0f, "W");
    EXPECT_FALSE(equator.angles);
    EXPECT_EQ(equator.error, "Division by zero");
}

}  // namespace
}  // namespace dishaim
