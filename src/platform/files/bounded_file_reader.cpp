/*
 * Opens a file, checks its kind and size through the open descriptor, and reads it into a string
 * that can grow up to the limit. Opening is a step of its own, so that a reader with another way
 * of reading shares the same checks. Refusals carry a problem code for the caller to branch on and
 * a reason for the message.
 */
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

std::string tooLargeReason(std::size_t limitBytes) {
    return "it is larger than " + sizeText(limitBytes) + ", the most that is read";
}

BoundedRead tooLarge(std::size_t limitBytes) {
    return failed(BoundedRead::Problem::tooLarge, tooLargeReason(limitBytes));
}

BoundedOpen refusedOpen(BoundedRead::Problem problem, std::string reason) {
    return {Descriptor(-1), 0, problem, std::move(reason)};
}

}  // namespace

// A descriptor moved from holds -1, so the number is closed once, by its last owner.
Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

BoundedOpen openBoundedFile(const std::string& path, std::size_t limitBytes) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        // Copied at once, because later calls may change errno.
        const int error = errno;
        return refusedOpen(
            error == ENOENT ? BoundedRead::Problem::missing : BoundedRead::Problem::unreadable,
            std::strerror(error));
    }
    struct stat info = {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) {
        return refusedOpen(BoundedRead::Problem::unreadable, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return refusedOpen(BoundedRead::Problem::notRegular, notRegularReason(info.st_mode));
    }
    if (static_cast<std::size_t>(info.st_size) > limitBytes) {
        return refusedOpen(BoundedRead::Problem::tooLarge, tooLargeReason(limitBytes));
    }
    return {std::move(file), static_cast<std::size_t>(info.st_size), BoundedRead::Problem::none,
            ""};
}

BoundedRead readBoundedFile(const std::string& path, std::size_t limitBytes) {
    BoundedOpen open = openBoundedFile(path, limitBytes);
    if (open.problem != BoundedRead::Problem::none) return failed(open.problem, open.reason);
    const Descriptor& file = open.file;
    // One byte more than the limit allows tells a file that has grown since.
    std::string contents(open.sizeBytes + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // A full buffer must grow before the next read: asking for zero bytes would give 0 and
        // pass for the end of the file. A file reported as 0 bytes starts with a buffer of 1, then
        // 2, 4 and so on, capped at one byte over the limit.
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

// A unit is used just when it divides evenly: 4096 gives "4 KB", but 1536 gives "1536 bytes".
std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKilo = 1024;
    constexpr std::size_t kMega = kKilo * kKilo;
    if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " MB";
    if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace dishaim
