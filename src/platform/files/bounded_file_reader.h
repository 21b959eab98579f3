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

// A file descriptor closed on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&&) = delete;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// `path` opened as readBoundedFile opens it (without waiting, a regular file of at most
// `limitBytes`), for a reader that reads it its own way; `file` is open when `problem` is none.
struct BoundedOpen {
    Descriptor file{-1};
    std::size_t sizeBytes = 0;
    BoundedRead::Problem problem = BoundedRead::Problem::none;
    std::string reason;
};
BoundedOpen openBoundedFile(const std::string& path, std::size_t limitBytes);

// "16 MB", "4 KB", "100 bytes": a size limit for a message.
std::string sizeText(std::size_t bytes);

}  // namespace dishaim
