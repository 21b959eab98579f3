#include "satellite/satellite_entry.h"

#include "console/line_input.h"
#include "console/text_output.h"
#include "satellite/satellite_guide.h"

namespace dishaim {

Task<> askSatellite(Console& console, Satellite& satellite) {
    beginPrint(console);
    printItem(console, "ENTER SATELLITE LONGITUDE (IF DATA IS UNKNOWN JUST TAP RETURN)",
              ItemEnding::lineEnd);
    for (;;) {
        beginPrint(console);
        printItem(console, "DEGREES", ItemEnding::none);
        satellite.satLongitude = co_await inputNumber(console, "");
        if (!longitudeIsUnknown(satellite.satLongitude)) break;
        // The request line is not repeated: the guide's last row is followed by the prompt.
        showSatelliteGuide(console);
    }
    beginPrint(console);
    printItem(console, "(E)AST OR (W)EST", ItemEnding::none);
    satellite.satSide = co_await inputText(console, "");
}

}  // namespace dishaim
