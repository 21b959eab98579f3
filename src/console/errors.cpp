/*
 * Builds the message table from the header's error list, looks messages up in it by number, and
 * throws the error that carries a failing call's address.
 */
#include "console/errors.h"

namespace dishaim {

namespace {

constexpr RunTimeErrorEntry kRunTimeErrors[] = {
#define DISHAIM_ERROR_ENTRY(name, number, message) {ErrorCode::name, message},
    DISHAIM_RUN_TIME_ERRORS(DISHAIM_ERROR_ENTRY)
#undef DISHAIM_ERROR_ENTRY
};

}  // namespace

std::span<const RunTimeErrorEntry> runTimeErrors() {
    return kRunTimeErrors;
}

std::string_view errorMessage(int code) {
    for (const RunTimeErrorEntry& entry : kRunTimeErrors) {
        if (static_cast<int>(entry.code) == code) return entry.message;
    }
    // Numbers in the list's gaps, such as 10, end here too.
    return "Unprintable error";
}

void raiseError(ErrorCode code, const CallSite& site) {
    throw RunTimeError{code, site.address()};
}

}  // namespace dishaim
