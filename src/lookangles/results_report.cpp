/*
 * Switches to a text screen, prints the station and satellite inputs and then the two angles, and
 * turns one key press into the returned yes or no. The station and satellite are only read, but
 * `results` changes: its angles are rounded in place and the key is kept in it. The angles must
 * already be computed when this is called.
 */
#include "lookangles/results_report.h"

#include <string_view>

#include "console/keyboard.h"
#include "console/text_output.h"
#include "lookangles/look_angles.h"
#include "state/call_sites.h"

namespace dishaim {

namespace {

// Below this rounded elevation the dish looks too flat over the horizon to transmit.
constexpr float kLowestTransmitElevation = 10.0f;

// One row: a label, a number and a letter (or the side answer) straight after its space.
void printInputRow(Console& console, std::string_view label, float value,
                   std::string_view letters) {
    beginPrint(console);
    printItem(console, label, ItemEnding::nextZone);
    printItem(console, value, ItemEnding::none);
    printItem(console, letters, ItemEnding::lineEnd);
}

void printResultRow(Console& console, std::string_view label, float value) {
    beginPrint(console);
    printItem(console, label, ItemEnding::nextZone);
    printItem(console, value, ItemEnding::lineEnd);
}

}  // namespace

Task<bool> showResults(Console& console, LookAngleResults& results, const EarthStation& station,
                       const Satellite& satellite) {
    setDisplayMode(console, kTextScreen, kColourBurstOff, kFirstPage, {},
                   call_sites::resultsTextMode);
    clearScreen(console);
    printInputRow(console, "E.S. LATITUDE ", station.stationLatitude, station.stationHemisphere);
    printInputRow(console, "E.S. LONGITUDE", station.stationLongitude, station.stationSide);
    printInputRow(console, "SAT. LONGITUDE", satellite.satLongitude, satellite.satSide);

    results.decimalPlaces = kShownDecimals;
    // Rounding precedes both the printing and the warning test, so the two agree: 9.96 becomes
    // floor(99.6 + 0.5) / 10 = 10.0 and gives no warning, while 9.94 becomes 9.9 and does.
    roundResults(results, results.decimalPlaces);
    printResultRow(console, "AZMUTH EQUALS   ", results.azimuth);
    printResultRow(console, "ELEVATION EQUALS", results.elevation);

    if (results.elevation < kLowestTransmitElevation) {
        beginPrint(console);
        printItem(console, "WARNING THIS IS NOT AN ACCEPTABLE TRANSMIT ANGLE", ItemEnding::lineEnd);
    }

    beginPrint(console);
    printItem(console, "CALCULATE ANOTHER (Y/N) ?", ItemEnding::none);
    // An empty string means no key yet, so polling repeats; the first key that arrives ends the
    // wait, and the question is not asked again.
    do {
        results.continueKey = co_await pollKey(console);
    } while (results.continueKey.empty());
    co_return results.continueKey == "Y" || results.continueKey == "y";
}

}  // namespace dishaim
