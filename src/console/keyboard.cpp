#include "console/keyboard.h"

namespace dishaim {

std::string pollKey(Console& console, PollPurpose purpose) {
    ConsoleState& state = console.state;
    // The break arrives outside the program's flow; it waits as a flag until the next key read.
    if (console.platform.takeBreakSignal()) state.pendingBreak = true;
    if (state.pendingBreak) {
        state.pendingBreak = false;
        return std::string(1, '\x03');
    }
    std::optional<KeyPress> key = console.platform.nextKey(state, purpose);
    if (!key) return {};
    if (key->code != 0) return std::string(1, static_cast<char>(key->code));
    return std::string{'\0', static_cast<char>(key->scanCode)};
}

std::string waitForKey(Console& console) {
    std::string key;
    while (key.empty()) key = pollKey(console);
    return key;
}

}  // namespace dishaim
