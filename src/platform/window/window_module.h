// The window front-end lives in a module of its own (dishaim-window.so, which links SDL), loaded
// only when a window is to open, so a headless or terminal run never loads the window libraries.
//
// The module is looked for beside the executable (a built tree) and in the installed layout
// (<prefix>/bin/../lib/.../dishaim/). It gives one C function, `dishaimRunWindow`.
#pragma once

#include <optional>
#include <string>

#include "platform/command_line/command_line.h"

namespace dishaim {

// The module's entry: the run's exit status, or -1 when no window could be opened.
using RunWindowFunction = int (*)(const CommandLine* commandLine);
inline constexpr const char* kRunWindowSymbol = "dishaimRunWindow";

struct WindowRun {
    std::optional<int> exitStatus;  // none when no window could be opened
    std::string whyNot;             // then, when the module itself is missing: where it was sought
};

// Runs the program in a window through the module.
WindowRun runWindowModule(const CommandLine& commandLine);

}  // namespace dishaim
