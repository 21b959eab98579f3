// Key scripts of the headless runner: each character types itself, "<name>" names a key
// (<enter> <esc> <up> <f1> <ctrl-v> <alt-u> <break> <lt> ...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

namespace dishaim {

struct ScriptEvent {
    bool isBreak = false;  // the break key, raised at its place in the script
    KeyPress key;
};

struct KeyScriptParse {
    std::vector<ScriptEvent> events;
    std::string error;  // an unknown key name; empty when the script is good
};

KeyScriptParse parseKeyScript(std::string_view script);

}  // namespace dishaim
