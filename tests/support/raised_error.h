// What a console operation raises, for tests of its failures.
#pragma once

#include <functional>
#include <optional>

#include "console/errors.h"

namespace dishaim::testing {

// The code of the error `action` raises, or nothing when it raises none.
inline std::optional<ErrorCode> errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error.code;
    }
    return std::nullopt;
}

}  // namespace dishaim::testing
