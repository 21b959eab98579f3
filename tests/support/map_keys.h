// Keys that steer the map and the blow-up view, for tests that type them into a scripted
// platform: the arrows' scan codes, a script of keys as one value, and runs of one key.
#pragma once

#include <cstdint>
#include <functional>

#include "support/picture_fixtures.h"

namespace dishaim::testing {

inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;

// Keys typed before the program reads them.
using Keys = std::function<void(ScriptedPlatform&)>;

// The extended key `scanCode` typed `times` times.
inline void repeatExtended(ScriptedPlatform& p, std::uint8_t scanCode, int times) {
    for (int i = 0; i < times; ++i) p.typeExtended(scanCode);
}

// `text` typed `times` times.
inline void repeatText(ScriptedPlatform& p, const char* text, int times) {
    for (int i = 0; i < times; ++i) p.type(text);
}

}  // namespace dishaim::testing
