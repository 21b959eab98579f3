#include "app/main_cycle.h"

#include "app/start_up.h"
#include "console/text_output.h"
#include "location/blow_up_view.h"
#include "location/map_navigation.h"
#include "lookangles/look_angles.h"
#include "lookangles/results_report.h"
#include "satellite/satellite_entry.h"

namespace dishaim {

Task<> runMainSequence(Console& console, ProgramState& state) {
    co_await startUp(console, state);
    // A wait is never part of a condition here: GCC 12 lays out the coroutine frame wrongly when
    // one is.
    for (;;) {
        state.step = ProgramStep::map;
        const MapExit mapExit = co_await navigateMap(console, state);
        if (mapExit == MapExit::blowUpRequested) {
            state.step = ProgramStep::blowUp;
            co_await showBlowUpView(console, state);
        }
        prepareStation(state);
        state.step = ProgramStep::satellite;
        co_await askSatellite(console, state);
        computeLookAngles(state);
        state.step = ProgramStep::results;
        const bool another = co_await showResults(console, state);
        if (!another) {
            break;
        }
        setDisplayMode(console, 2, 1);
        clearScreen(console);
    }
    state.step = ProgramStep::closing;
    co_await closeDown(console, state);
}

}  // namespace dishaim
