// The bytes of a fuzz input read as typed keys: every byte but 0 types the key of that code; a 0
// is followed by a scan code, which types that extended key, or by another 0, which presses the
// break key at that place. So every input is a valid key sequence and every key can be reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/headless/key_script.h"

namespace dishaim::fuzzing {

inline std::vector<ScriptEvent> keysFromBytes(std::span<const std::uint8_t> bytes) {
    std::vector<ScriptEvent> events;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != 0) {
            events.push_back({
                false, KeyPress{bytes[i], 0}
            });
            continue;
        }
        if (++i == bytes.size()) break;
        if (bytes[i] == 0) {
            events.push_back({true, KeyPress{}});
        } else {
            events.push_back({
                false, KeyPress{0, bytes[i]}
            });
        }
    }
    return events;
}

}  // namespace dishaim::fuzzing
