// Key polling. A key string is empty (no key waiting), one character (an ordinary key), or two
// characters: code 0 and the key's PC scan code (an extended key).
//
// A poll that finds a key (or an idle mark) in the queue answers at once. A poll that finds the
// queue empty parks the program, telling the host what waits; when the host resumes it, the poll
// answers with the key pushed meanwhile, or empty when there is none, and the program's loop
// makes its idle pass.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"

namespace dishaim {

class KeyPoll {
  public:
    // `wait` is how the poll parks: at a polling loop of the program or at the line editor.
    KeyPoll(Console& console, WaitKind wait) : console_(console), wait_(wait) {}

    bool await_ready();
    void await_suspend(co::coroutine_handle<> program) noexcept;
    std::string await_resume();

  private:
    Console& console_;
    WaitKind wait_;
    std::optional<std::string> answer_;
};

// The next key as a key string: `co_await pollKey(console)`. A break comes as the code 3.
inline KeyPoll pollKey(Console& console, WaitKind wait = WaitKind::keyAtProgramPoll) {
    return {console, wait};
}

// Polls until any key comes, and consumes it.
Task<std::string> waitForKey(Console& console);

}  // namespace dishaim
