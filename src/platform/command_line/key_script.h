// Key scripts, the keys a run is given to type ahead: each character types itself, and "<name>"
// names a key (<enter> <esc> <up> <f1> <ctrl-v> <alt-u> <lt> ...), the break key (<break>, at its
// place among the keys) or an idle pass (<idle>: the queue stays empty for one poll, so the
// program makes one idle pass before the next key; at the line editor's wait it changes nothing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/key_queue.h"

namespace dishaim {

struct KeyScriptParse {
    std::vector<TypedInput> events;
    std::string error;  // an unknown key name; empty when the script is good
};

KeyScriptParse parseKeyScript(std::string_view script);

}  // namespace dishaim
