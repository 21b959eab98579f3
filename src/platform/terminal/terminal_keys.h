// The terminal's keyboard: the bytes a terminal sends for its keys, decoded into PC keys.
//
// A terminal sends a plain key as its byte (Ctrl with a letter as the control code, so Ctrl+C is
// just code 3) and an extended key as an escape sequence: CSI forms ("ESC [ A", "ESC [ 1 ; 5 C",
// "ESC [ 3 ~", rxvt's "ESC [ 7 ^"), SS3 forms ("ESC O A", "ESC O P") and the Linux console's
// "ESC [ [ A". Alt with a letter or a digit arrives as ESC before it. These become the code 0 and
// scan code keys of the PC keyboard. A lone Escape cannot be told from the start of a sequence
// until the input has been quiet for a moment; the caller says when it has. Typed characters
// outside ASCII arrive as UTF-8 and become their code page 437 codes when the set has them;
// bytes that are not well-formed UTF-8 (console/utf8.h) give no key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/key_queue.h"

namespace dishaim {

// A lone Escape is taken as the key once no byte has followed it for this long.
inline constexpr int kEscapeTimeoutMs = 50;

struct KeyDecode {
    std::size_t consumedBytes = 0;  // 0: the bytes start an unfinished sequence; wait for more
    std::optional<KeyPress> key;    // empty for a sequence that stands for no PC key
};

// Decodes the first key of `input`. With `moreMayFollow` false an unfinished sequence is not
// waited for: its ESC is the Escape key and the bytes after it are keys of their own.
KeyDecode decodeKey(std::string_view input, bool moreMayFollow);

// The bytes read from the terminal that have not become keys yet.
class KeyDecoder {
  public:
    // Adds bytes as they were read.
    void feed(std::string_view bytes) { pending_.append(bytes); }

    // The next whole key, if any; `inputQuiet` says no byte has come for `kEscapeTimeoutMs`.
    std::optional<KeyPress> next(bool inputQuiet);

    // Once `next` has found no key: true while the bytes held begin an unfinished sequence.
    bool waitingForMore() const { return !pending_.empty(); }

  private:
    std::string pending_;
};

}  // namespace dishaim
