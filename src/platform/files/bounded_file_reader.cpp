#include "platform/files/bounded_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/file_kind.h"

namespace dishaim {

namespace {

BoundedRead failed(BoundedRead::Problem problem, std::string reason) {
    return {std::nullopt, problem, std::move(reason)};
}

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

BoundedRead tooLarge(std::size_t limitBytes) {
    return failed(BoundedRead::Problem::tooLarge,
                  "it is larger than " + sizeText(limitBytes) + ", the most that is read");
}

}  // namespace

BoundedRead readBoundedFile(const std::string& path, std::size_t limitBytes) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        return failed(
            error == ENOENT ? BoundedRead::Problem::missing : BoundedRead::Problem::unreadable,
            std::strerror(error));
    }
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0) {
        return failed(BoundedRead::Problem::unreadable, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failed(BoundedRead::Problem::notRegular, notRegularReason(info.st_mode));
    }
    if (static_cast<std::size_t>(info.st_size) > limitBytes) return tooLarge(limitBytes);
    // One byte more than the limit allows tells a file that has grown since.
    std::string contents(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            if (filled > limitBytes) return tooLarge(limitBytes);
            contents.resize(std::min(limitBytes + 1, 2 * contents.size()));
        }
        const ssize_t got = ::read(file.get(), contents.data() + filled, contents.size() - filled);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            return failed(BoundedRead::Problem::unreadable, std::strerror(errno));
        }
    }
    if (filled > limitBytes) return tooLarge(limitBytes);
    contents.resize(filled);
    return {std::move(contents), BoundedRead::Problem::none, ""};
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKilo = 1024;
    constexpr std::size_t kMega = kKilo * kKilo;
    if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " MB";
    if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace dishaim
