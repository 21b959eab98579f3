/*
 * Builds and takes apart byte strings, checking the arguments that can be out of range before
 * using them and reporting a bad one with the caller's site.
 */
#include "console/text_functions.h"

#include <algorithm>

#include "console/errors.h"

namespace dishaim {

namespace {

char characterOf(int code, const CallSite& site) {
    if (code < 0 || code > 255) raiseError(ErrorCode::IllegalFunctionCall, site);
    return static_cast<char>(static_cast<unsigned char>(code));
}

}  // namespace

std::string charText(int code, const CallSite& site) {
    return std::string(1, characterOf(code, site));
}

std::string repeatedText(int count, int code, const CallSite& site) {
    // Must come before the cast, which would turn -1 into a huge size. The code is checked even
    // when the count is 0.
    if (count < 0) raiseError(ErrorCode::IllegalFunctionCall, site);
    return std::string(static_cast<std::size_t>(count), characterOf(code, site));
}

std::string rightText(std::string_view text, int count, const CallSite& site) {
    if (count < 0) raiseError(ErrorCode::IllegalFunctionCall, site);
    const auto kept = std::min(text.size(), static_cast<std::size_t>(count));
    return std::string(text.substr(text.size() - kept));
}

int charCode(std::string_view text, const CallSite& site) {
    if (text.empty()) raiseError(ErrorCode::IllegalFunctionCall, site);
    // Goes through unsigned char so that byte 219 gives 219, not -37, where char is signed.
    return static_cast<unsigned char>(text.front());
}

}  // namespace dishaim
