// Keys that steer the map and the blow-up view, for tests that type them into a run: the arrows'
// scan codes, a script of keys as one value, and runs of one key.
#pragma once

#include <cstdint>
#include <functional>

#include "support/test_run.h"

namespace dishaim::testing {

inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;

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
