#include "app/run_program.h"

#include <cstdio>

#include "console/errors.h"
#include "console/text_output.h"

namespace dishaim {

namespace {

std::string addressText(SegmentedAddress place) {
    char text[10];
    std::snprintf(text, sizeof text, "%04X:%04X", place.segment, place.offset);
    return text;
}

// Every end shows the text cursor again in its normal shape, whatever the last typed line left.
void showCursorAgain(Console& console) {
    console.state.hardwareCursorVisible = true;
    console.state.hardwareCursorShape = CursorShape::underline;
    console.platform.screenChanged(console.state);
}

// What every end but the orderly one does after its message: one more line end, so an empty row
// stands below the report. The display mode stays as it is.
void finishAbnormalEnd(Console& console) {
    writeCharacter(console, '\r');
    showCursorAgain(console);
}

}  // namespace

RunOutcome runOnConsole(Console& console, const std::function<void(Console&)>& body,
                        int foundAdapterMode) {
    startConsole(console, foundAdapterMode);
    try {
        body(console);
    } catch (const OrderlyEnd&) {
        writeCharacter(console, '\r');
        if (console.state.adapterMode != console.state.startAdapterMode) {
            startConsole(console, console.state.startAdapterMode);
        }
        showCursorAgain(console);
        return {EndKind::orderly, kExitOrderly, ""};
    } catch (const RunTimeError& error) {
        const std::string report = std::string(errorMessage(static_cast<int>(error.code))) +
                                   " at address " + addressText(error.place);
        writeCharacter(console, '\r');
        writeText(console, report);
        writeCharacter(console, '\r');
        finishAbnormalEnd(console);
        return {EndKind::runTimeError, kExitRunTimeError, report};
    } catch (const BreakRequested&) {
        writeCharacter(console, '\r');
        writeText(console, "*Break*");
        finishAbnormalEnd(console);
        return {EndKind::userBreak, kExitBreak, "*Break*"};
    } catch (const StopRequested& stop) {
        return {EndKind::stopped, stop.exitStatus, ""};
    }
    // The program's sequence always ends by one of the ends above; a body of a test may return.
    return {EndKind::stopped, kExitOrderly, ""};
}

}  // namespace dishaim
