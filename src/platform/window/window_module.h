// The window's presentation, events and sound live in a module of their own (dishaim-window.so,
// which links SDL), loaded only when a window is to open, so a headless or terminal run never
// loads the window libraries.
//
// The module is looked for beside the executable (a built tree) and in the installed layout
// (<prefix>/bin/../lib/.../dishaim/). It exports one C function, which gives the table of its
// calls (window_calls.h).
#pragma once

#include <string>

#include "platform/window/window_calls.h"

namespace dishaim {

struct FoundWindowModule {
    std::string path;    // empty when it is nowhere
    std::string whyNot;  // then: where it was looked for
};

// Where the module of the executable at `executablePath` is.
FoundWindowModule findWindowModule(const std::string& executablePath);

// Loads the module at `path` (it stays loaded to the end of the process: SDL may leave handlers
// behind) and gives its calls; none, with `whyNot`, when it cannot be loaded, has no entry or is
// of another version.
const DishaimWindowCalls* loadWindowModule(const std::string& path, std::string& whyNot);

}  // namespace dishaim
