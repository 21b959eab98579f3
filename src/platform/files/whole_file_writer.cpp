#include "platform/files/whole_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/descriptor_writes.h"
#include "platform/files/file_kind.h"

namespace dishaim {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;
// Tries at a free temporary name before giving up.
constexpr int kMostTemporaryNames = 100;

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string cannotWrite(const std::string& path, const std::string& reason) {
    return "cannot write " + path + ": " + reason;
}

std::string cannotWrite(const std::string& path, int error) {
    return cannotWrite(path, std::strerror(error));
}

// The file a write to `path` replaces: the end of its chain of symbolic links.
struct Target {
    std::string path;
    std::optional<struct stat> existing;  // none for a file still to be made
    int error = 0;                        // set when the chain cannot be followed
};

Target resolve(const std::string& path) {
    Target target{path, std::nullopt, 0};
    for (int links = 0; links <= kMostLinksFollowed; ++links) {
        struct stat info = {};
        if (::lstat(target.path.c_str(), &info) != 0) {
            if (errno != ENOENT) target.error = errno;
            return target;
        }
        if (!S_ISLNK(info.st_mode)) {
            target.existing = info;
            return target;
        }
        std::string link(4096, '\0');
        const ssize_t length = ::readlink(target.path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
            target.error = length < 0 ? errno : ENAMETOOLONG;
            return target;
        }
        link.resize(static_cast<std::size_t>(length));
        target.path = link.starts_with('/') ? link : directoryOf(target.path) + "/" + link;
    }
    target.error = ELOOP;
    return target;
}

// A new file beside `target` that no one else has: its descriptor and name, or -1 and errno. The
// process's id keeps two runs apart; a name left by a killed run is passed over.
int createTemporary(const std::string& target, std::string& name) {
    const std::string stem =
        directoryOf(target) + "/." + nameOf(target) + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
        name = stem + std::to_string(attempt) + ".tmp";
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes, keeps the earlier file's permissions, flushes to the disk and closes `fd`; 0, or the
// errno of the first step that failed (the descriptor is closed either way).
int fillAndClose(int fd, std::string_view contents, const std::optional<struct stat>& existing) {
    int error = writeAll(fd, contents);
    if (error == 0 && existing && ::fchmod(fd, existing->st_mode & 0777) != 0) error = errno;
    // A file system that cannot flush (EINVAL) still takes the rename.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    return error;
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view contents) {
    const Target target = resolve(path);
    if (target.error != 0) return cannotWrite(path, target.error);
    if (target.existing && !S_ISREG(target.existing->st_mode)) {
        return cannotWrite(path, notRegularReason(target.existing->st_mode));
    }
    std::string temporary;
    const int fd = createTemporary(target.path, temporary);
    if (fd < 0) return cannotWrite(path, errno);
    int error = fillAndClose(fd, contents, target.existing);
    if (error == 0 && ::rename(temporary.c_str(), target.path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return cannotWrite(path, error);
    }
    return std::nullopt;
}

}  // namespace dishaim
