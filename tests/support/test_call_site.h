// The call site of the console operations a test or a fuzz target calls itself: they stand outside
// the program, so their calls have no place in the program's table. With it, the set-up most of
// them start from.
#pragma once

#include "console/call_site.h"
#include "console/console.h"
#include "console/screen_modes.h"
#include "console/text_output.h"

namespace dishaim::testing {

inline constexpr CallSite kTestSite("a test's own call", {0x0000, 0x0000});

// The 640x200 graphics screen the program's steps after the start-up run on.
inline void enterGraphicsScreen(Console& console) {
    setDisplayMode(console, kHighResolutionScreen, kColourBurstOn, {}, {}, kTestSite);
}

}  // namespace dishaim::testing
