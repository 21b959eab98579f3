#include "console/errors.h"

#include <utility>

namespace dishaim {

std::string_view errorMessage(int code) {
    static constexpr std::pair<int, std::string_view> kMessages[] = {
        { 2,                  "Syntax error"},
        { 5,         "Illegal function call"},
        { 6,                      "Overflow"},
        { 7,                 "Out of memory"},
        { 9,        "Subscript out of range"},
        {11,              "Division by zero"},
        {13,                 "Type mismatch"},
        {14,           "Out of string space"},
        {16,    "String formula too complex"},
        {24,                "Device Timeout"},
        {25,                  "Device Fault"},
        {27,                  "Out of Paper"},
        {51,                "Internal error"},
        {52,               "Bad file number"},
        {53,                "File not found"},
        {54,                 "Bad file mode"},
        {55,             "File already open"},
        {57,              "Device I/O Error"},
        {58,           "File already exists"},
        {61,                     "Disk full"},
        {62,                "Input past end"},
        {63,             "Bad record number"},
        {64,                 "Bad file name"},
        {67,                "Too many files"},
        {68,            "Device Unavailable"},
        {69, "Communication buffer overflow"},
        {70,            "Disk Write Protect"},
        {71,                "Disk not Ready"},
        {72,              "Disk Media Error"},
    };
    for (const auto& [number, message] : kMessages) {
        if (number == code) return message;
    }
    return "Unprintable error";
}

void raiseError(ErrorCode code, const CallSite& site) {
    throw RunTimeError{code, addressOf(site)};
}

void endProgram() {
    throw OrderlyEnd{};
}

}  // namespace dishaim
