#include "app/main_cycle.h"

#include "app/start_up.h"
#include "console/host_waits.h"
#include "console/text_output.h"
#include "location/blow_up_view.h"
#include "location/map_navigation.h"
#include "lookangles/look_angles.h"
#include "lookangles/results_report.h"
#include "satellite/satellite_entry.h"
#include "state/call_sites.h"

namespace dishaim {

namespace {

// The step is noted for hosts, which hear of it at once.
Task<> enterStep(Console& console, ProgramState& state, ProgramStep step) {
    state.step = step;
    co_await announceStep(console);
}

}  // namespace

// Each step is handed the parts of the state it uses.
Task<> runMainSequence(Console& console, ProgramState& state) {
    co_await startUp(console, state.sprites);
    // A wait is never part of a condition here: GCC 12 lays out the coroutine frame wrongly when
    // one is.
    for (;;) {
        co_await enterStep(console, state, ProgramStep::map);
        const MapExit mapExit = co_await navigateMap(console, state.cursor, state.sprites);
        if (mapExit == MapExit::blowUpRequested) {
            co_await enterStep(console, state, ProgramStep::blowUp);
            co_await showBlowUpView(console, state.cursor, state.capture, state.sprites);
        }
        prepareStation(state.station, state.cursor);
        co_await enterStep(console, state, ProgramStep::satellite);
        co_await askSatellite(console, state.satellite);
        computeLookAngles(state.results, state.station, state.satellite);
        co_await enterStep(console, state, ProgramStep::results);
        const bool another =
            co_await showResults(console, state.results, state.station, state.satellite);
        if (!another) {
            break;
        }
        setDisplayMode(console, kHighResolutionScreen, kColourBurstOn, {}, {},
                       call_sites::calculateAgainGraphicsMode);
        clearScreen(console);
    }
    co_await enterStep(console, state, ProgramStep::closing);
    co_await closeDown(console, state.cursor);
}

}  // namespace dishaim
