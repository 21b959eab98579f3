// What a path names when it is not the regular file a read or a write wants, in words.
#pragma once

#include <sys/types.h>

#include <string>

namespace dishaim {

// "a directory", "a FIFO", "a character device", ...: the kind of file of `mode` (from stat),
// for a message that says why it is refused; empty for a regular file.
std::string notRegularKind(mode_t mode);

// "it is a FIFO, not a regular file" (a directory: "it is a directory"), for a mode that is not
// a regular file's.
std::string notRegularReason(mode_t mode);

}  // namespace dishaim
