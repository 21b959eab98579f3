#include "app/run_program.h"
#include "app/start_up.h"
#include "console/text_output.h"
#include "location/blow_up_view.h"
#include "location/map_navigation.h"
#include "lookangles/look_angles.h"
#include "lookangles/results_report.h"
#include "satellite/satellite_entry.h"

namespace dishaim {

void runMainSequence(Console& console, ProgramState& state) {
    startUp(console, state);
    for (;;) {
        if (navigateMap(console, state) == MapExit::blowUpRequested) {
            showBlowUpView(console, state);
        }
        prepareStation(state);
        askSatellite(console, state);
        computeLookAngles(state);
        if (!showResults(console, state)) {
            break;
        }
        setDisplayMode(console, 2, 1);
        clearScreen(console);
    }
    closeDown(console, state);
}

RunOutcome runProgram(Console& console, ProgramState& state, int foundAdapterMode) {
    return runOnConsole(
        console, [&state](Console& c) { runMainSequence(c, state); }, foundAdapterMode);
}

}  // namespace dishaim
