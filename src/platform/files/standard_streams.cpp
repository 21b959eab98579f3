#include "platform/files/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace dishaim {

void prepareStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is the one closed, so the open lands on it.
        const int held = ::open("/dev/null", O_RDONLY | O_NOCTTY);
        if (held >= 0 && held != fd) ::close(held);
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

// Writes all of `text` to `fd`; gives the error that stopped it, 0 when all of it is written.
int writeAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            // A stream left non-blocking by whoever shares it: wait until it takes more.
            pollfd stream = {fd, POLLOUT, 0};
            ::poll(&stream, 1, -1);
        } else {
            return written < 0 ? errno : EIO;
        }
    }
    return 0;
}

}  // namespace

std::optional<std::string> writeStandardOutput(std::string_view text) {
    if (const int error = writeAll(STDOUT_FILENO, text)) {
        return std::string("cannot write to standard output: ") + std::strerror(error);
    }
    return std::nullopt;
}

void writeStandardError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}

void StandardOutput::write(std::string_view text) {
    if (failed_ || text.empty()) return;
    if (const auto problem = writeStandardOutput(text)) {
        writeStandardError("dishaim: " + *problem + "\n");
        failed_ = true;
    }
}

}  // namespace dishaim
