// Keys that steer the map and the blow-up view, for tests that type them into a run: a script of
// keys as one value, and runs of one key (the arrows are named in console/key_codes.h).
#pragma once

#include <cstdint>
#include <functional>

#include "console/key_codes.h"
#include "support/test_run.h"

namespace dishaim::testing {

// Keys typed before the program reads them.
using Keys = std::function<void(TestRun&)>;

// The extended key `scanCode` typed `times` times.
inline void repeatExtended(TestRun& run, std::uint8_t scanCode, int times) {
    for (int i = 0; i < times; ++i) run.typeExtended(scanCode);
}

// `text` typed `times` times.
inline void repeatText(TestRun& run, const char* text, int times) {
    for (int i = 0; i < times; ++i) run.type(text);
}

}  // namespace dishaim::testing
