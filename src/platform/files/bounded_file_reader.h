// Reading a whole file the program is given (a key script, the ZIP code table) without blocking
// and within a limit.
//
// The file is opened without waiting (a FIFO with no writer does not hold the run), refused
// unless it is a regular file, refused when it is larger than the limit, and read in one go to at
// most the limit, so a file that grows meanwhile is refused too rather than read without end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace dishaim {

struct BoundedRead {
    enum class Problem { none, missing, notRegular, tooLarge, unreadable };

    std::optional<std::string> contents;  // the whole file, when it was read
    Problem problem = Problem::none;
    std::string
        reason;  // why not, in words: "it is a FIFO, not a regular file", "Permission denied"
};

// Reads all of `path`, at most `limitBytes`.
BoundedRead readBoundedFile(const std::string& path, std::size_t limitBytes);

// "16 MB", "4 KB", "100 bytes": a size limit for a message.
std::string sizeText(std::size_t bytes);

}  // namespace dishaim
