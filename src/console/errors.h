// Run-time errors and the ends of a run.
//
// Nothing in the program handles a failure: a console operation that fails calls `raiseError`,
// which abandons the operation by throwing. The exception unwinds the program's steps to the
// run's top (app/run_ends.h), closing any open file on the way, and the top writes the report on
// the screen in force. The two other ends (a break, the orderly end) unwind the same way.
// Nothing is thrown out of the run to its host.
#pragma once

#include <string_view>

#include "console/call_site.h"

namespace dishaim {

enum class ErrorCode : int {
    SyntaxError = 2,
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    OutOfStringSpace = 14,
    StringFormulaTooComplex = 16,
    DeviceTimeout = 24,
    DeviceFault = 25,
    OutOfPaper = 27,
    InternalError = 51,
    BadFileNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIoError = 57,
    FileAlreadyExists = 58,
    DiskFull = 61,
    InputPastEnd = 62,
    BadRecordNumber = 63,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    CommunicationBufferOverflow = 69,
    DiskWriteProtect = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
};

// The report's message for an error number; "Unprintable error" for a number without one.
std::string_view errorMessage(int code);

// Thrown by `raiseError`: a run-time error at a call site.
struct RunTimeError {
    ErrorCode code = ErrorCode::InternalError;
    SegmentedAddress place = {};
};

// Thrown by the line editor on Ctrl+C or the break key.
struct BreakRequested {};

// Thrown by `endProgram`: the orderly end.
struct OrderlyEnd {};

// Abandons the failing operation and ends the program with the report of `code`.
[[noreturn]] void raiseError(ErrorCode code, const CallSite& site = CallSite::current());

// The orderly end; never returns.
[[noreturn]] void endProgram();

}  // namespace dishaim
