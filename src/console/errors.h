// Run-time errors and the ends of a run.
//
// Nothing in the program handles a failure: a console operation that fails calls `raiseError`,
// which abandons the operation by throwing. The exception unwinds the program's steps to the
// run's top (app/run_ends.h), closing any open file on the way, and the top writes the report on
// the screen in force. The two other ends (a break, the orderly end) unwind the same way.
// Nothing is thrown out of the run to its host.
#pragma once

#include <span>
#include <string_view>

#include "console/call_site.h"

namespace dishaim {

// Every run-time error the system reports, in the order of their numbers: the name the code uses,
// the number, and the message of the report. The enum and the message table are both made from
// this one list.
// clang-format off
#define DISHAIM_RUN_TIME_ERRORS(ERROR)                                      \
    ERROR(SyntaxError,                  2, "Syntax error")                  \
    ERROR(IllegalFunctionCall,          5, "Illegal function call")         \
    ERROR(Overflow,                     6, "Overflow")                      \
    ERROR(OutOfMemory,                  7, "Out of memory")                 \
    ERROR(SubscriptOutOfRange,          9, "Subscript out of range")        \
    ERROR(DivisionByZero,              11, "Division by zero")              \
    ERROR(TypeMismatch,                13, "Type mismatch")                 \
    ERROR(OutOfStringSpace,            14, "Out of string space")           \
    ERROR(StringFormulaTooComplex,     16, "String formula too complex")    \
    ERROR(DeviceTimeout,               24, "Device Timeout")                \
    ERROR(DeviceFault,                 25, "Device Fault")                  \
    ERROR(OutOfPaper,                  27, "Out of Paper")                  \
    ERROR(InternalError,               51, "Internal error")                \
    ERROR(BadFileNumber,               52, "Bad file number")               \
    ERROR(FileNotFound,                53, "File not found")                \
    ERROR(BadFileMode,                 54, "Bad file mode")                 \
    ERROR(FileAlreadyOpen,             55, "File already open")             \
    ERROR(DeviceIoError,               57, "Device I/O Error")              \
    ERROR(FileAlreadyExists,           58, "File already exists")           \
    ERROR(DiskFull,                    61, "Disk full")                     \
    ERROR(InputPastEnd,                62, "Input past end")                \
    ERROR(BadRecordNumber,             63, "Bad record number")             \
    ERROR(BadFileName,                 64, "Bad file name")                 \
    ERROR(TooManyFiles,                67, "Too many files")                \
    ERROR(DeviceUnavailable,           68, "Device Unavailable")            \
    ERROR(CommunicationBufferOverflow, 69, "Communication buffer overflow") \
    ERROR(DiskWriteProtect,            70, "Disk Write Protect")            \
    ERROR(DiskNotReady,                71, "Disk not Ready")                \
    ERROR(DiskMediaError,              72, "Disk Media Error")
// clang-format on

enum class ErrorCode : int {
#define DISHAIM_ERROR_CODE(name, number, message) name = number,
    DISHAIM_RUN_TIME_ERRORS(DISHAIM_ERROR_CODE)
#undef DISHAIM_ERROR_CODE
};

struct RunTimeErrorEntry {
    ErrorCode code = ErrorCode::InternalError;
    std::string_view message;
};

// The whole list, for whoever needs every error (the tests).
std::span<const RunTimeErrorEntry> runTimeErrors();

// The report's message for an error number; "Unprintable error" for a number without one.
std::string_view errorMessage(int code);

// Thrown by `raiseError`: a run-time error at a call site.
struct RunTimeError {
    ErrorCode code = ErrorCode::InternalError;
    SegmentedAddress place = {};
};

// Thrown by the line editor on Ctrl+C or the break key.
struct BreakRequested {};

// Abandons the failing operation and ends the program with the report of `code`.
[[noreturn]] void raiseError(ErrorCode code, const CallSite& site);

}  // namespace dishaim
