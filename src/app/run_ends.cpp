#include "app/run_ends.h"

#include <cstdio>
#include <new>

#include "console/errors.h"
#include "console/text_output.h"
#include "state/call_sites.h"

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
}

RunOutcome orderlyEnd(Console& console) {
    writeCharacter(console, '\r');
    if (console.state.adapterMode != console.state.startAdapterMode) {
        startConsole(console, console.state.startAdapterMode);
    }
    showCursorAgain(console);
    return {EndKind::orderly, ""};
}

// What every end but the orderly one writes: the message on a row of its own, and one more line
// end, so an empty row stands below it. The display mode stays as it is.
RunOutcome abnormalEnd(Console& console, EndKind kind, const std::string& report) {
    writeCharacter(console, '\r');
    writeText(console, report);
    if (kind == EndKind::runTimeError) writeCharacter(console, '\r');
    writeCharacter(console, '\r');
    showCursorAgain(console);
    return {kind, report};
}

RunOutcome errorEnd(Console& console, const RunTimeError& error) {
    const std::string report = std::string(errorMessage(static_cast<int>(error.code))) +
                               " at address " + addressText(error.place);
    return abnormalEnd(console, EndKind::runTimeError, report);
}

}  // namespace

RunOutcome finishRun(Console& console, std::exception_ptr ending) {
    if (!ending) return {EndKind::completed, ""};
    try {
        std::rethrow_exception(ending);
    } catch (const OrderlyEnd&) {
        return orderlyEnd(console);
    } catch (const RunTimeError& error) {
        return errorEnd(console, error);
    } catch (const BreakRequested&) {
        return abnormalEnd(console, EndKind::userBreak, "*Break*");
    } catch (const std::bad_alloc&) {
        // The machine ran out of memory under the program: the system's own report for it.
        return errorEnd(console, {ErrorCode::OutOfMemory, call_sites::outOfMemoryEnd.address()});
    } catch (...) {
        return errorEnd(console,
                        {ErrorCode::InternalError, call_sites::internalErrorEnd.address()});
    }
}

}  // namespace dishaim
