// The bytes of a fuzz input read as typed keys: every byte but 0 types the key of that code; a 0
// is followed by a scan code, which types that extended key, or by another 0, which presses the
// break key at that place. So every input is a valid key sequence and every key can be reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "console/key_queue.h"

namespace dishaim::fuzzing {

inline std::vector<TypedInput> keysFromBytes(std::span<const std::uint8_t> bytes) {
    std::vector<TypedInput> inputs;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != 0) {
            inputs.push_back({TypedKind::key, KeyPress{bytes[i], 0}});
            continue;
        }
        if (++i == bytes.size()) break;
        if (bytes[i] == 0) {
            inputs.push_back({TypedKind::breakKey, KeyPress{}});
        } else {
            inputs.push_back({TypedKind::key, KeyPress{0, bytes[i]}});
        }
    }
    return inputs;
}

}  // namespace dishaim::fuzzing
