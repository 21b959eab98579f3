// The keyboard's queue: what the host has typed, in typing order, waiting for the program.
//
// A host pushes keys, the break key and idle marks; the program's key polls take them one at a
// time from the front. A key is a character code, or code 0 with the key's PC scan code. The
// break key waits at its place among the keys and reaches the program as the code 3 when it
// comes to the front. An idle mark makes one poll find no key, so a polling loop runs one idle
// pass (the map prints its readouts) before the next key; at the line editor it changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace dishaim {

struct KeyPress {
    std::uint8_t code = 0;
    std::uint8_t scanCode = 0;
    bool operator==(const KeyPress&) const = default;
};

enum class TypedKind { key, breakKey, idle };

struct TypedInput {
    TypedKind kind = TypedKind::key;
    KeyPress key = {};
};

class KeyQueue {
  public:
    void pushKey(KeyPress key) { queue_.push_back({TypedKind::key, key}); }
    void pushBreak() { queue_.push_back({TypedKind::breakKey, {}}); }
    void pushIdle() { queue_.push_back({TypedKind::idle, {}}); }
    void push(const TypedInput& input) { queue_.push_back(input); }

    bool empty() const { return queue_.empty(); }
    std::size_t size() const { return queue_.size(); }

    // The oldest input, removed; nothing when the queue is empty.
    std::optional<TypedInput> take() {
        if (queue_.empty()) return std::nullopt;
        const TypedInput input = queue_.front();
        queue_.pop_front();
        ++taken_;
        return input;
    }

    // How many inputs the program has taken since the start.
    std::size_t taken() const { return taken_; }

  private:
    std::deque<TypedInput> queue_;
    std::size_t taken_ = 0;
};

}  // namespace dishaim
