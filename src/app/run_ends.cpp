#include "app/run_ends.h"

#include <new>

#include "console/errors.h"
#include "console/text_output.h"
#include "state/call_sites.h"

namespace dishaim {

namespace {

// SSSS:OOOO in upper-case hexadecimal. Written out here rather than by the C library's printf,
// whose large code the page would otherwise compile before its first frame: every run keeps its
// reports of the system's own failures ready from its start.
std::string addressText(SegmentedAddress place) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0000:0000";
    for (int digit = 0; digit < 4; ++digit) {
        text[3 - digit] = kDigits[(place.segment >> (4 * digit)) & 0xF];
        text[8 - digit] = kDigits[(place.offset >> (4 * digit)) & 0xF];
    }
    return text;
}

// Every end shows the text cursor again in its normal shape, whatever the last typed line left.
void showCursorAgain(Console& console) {
    console.state.hardwareCursorVisible = true;
    console.state.hardwareCursorShape = CursorShape::underline;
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

std::string errorReport(const RunTimeError& error) {
    return std::string(errorMessage(static_cast<int>(error.code))) + " at address " +
           addressText(error.place);
}

RunOutcome errorEnd(Console& console, const RunTimeError& error) {
    return abnormalEnd(console, EndKind::runTimeError, errorReport(error));
}

// The system's own reports, for what fails under the program rather than in it: memory that runs
// out, and anything else thrown.
RunTimeError outOfMemory() {
    return {ErrorCode::OutOfMemory, call_sites::outOfMemoryEnd.address()};
}

RunTimeError internalError() {
    return {ErrorCode::InternalError, call_sites::internalErrorEnd.address()};
}

}  // namespace

void writeOrderlyEnd(Console& console) {
    writeCharacter(console, '\r');
    if (console.state.adapterMode != console.state.startAdapterMode) {
        startConsole(console, console.state.startAdapterMode);
    }
    showCursorAgain(console);
}

RunOutcome finishRun(Console& console, std::exception_ptr ending) {
    if (!ending) return {EndKind::orderly, ""};
    try {
        std::rethrow_exception(ending);
    } catch (const RunTimeError& error) {
        return errorEnd(console, error);
    } catch (const BreakRequested&) {
        return abnormalEnd(console, EndKind::userBreak, "*Break*");
    } catch (const std::bad_alloc&) {
        return errorEnd(console, outOfMemory());
    } catch (...) {
        return errorEnd(console, internalError());
    }
}

EndsInReserve::EndsInReserve()
    : outOfMemory_{EndKind::runTimeError, errorReport(outOfMemory())},
      internalError_{EndKind::runTimeError, errorReport(internalError())} {}

RunOutcome EndsInReserve::take(std::exception_ptr failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return std::move(outOfMemory_);
    } catch (...) {
        return std::move(internalError_);
    }
}

}  // namespace dishaim
