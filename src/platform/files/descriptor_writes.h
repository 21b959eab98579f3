// Writing to a file descriptor until everything is written.
#pragma once

#include <string_view>

namespace dishaim {

// Writes all of `bytes` to `fd`: again after a signal interrupts a write, and after waiting for
// room on a descriptor left non-blocking (a terminal or a pipe that another process shares).
// Gives 0, or the errno of the write that failed (EIO for one that took nothing).
int writeAll(int fd, std::string_view bytes);

}  // namespace dishaim
