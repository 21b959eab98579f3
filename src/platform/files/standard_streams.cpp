#include "platform/files/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/files/descriptor_writes.h"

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

std::optional<std::string> writeStandardOutput(std::string_view text) {
    // Standard output may be left non-blocking by whoever shares it: the write waits for room.
    const int error = writeAll(STDOUT_FILENO, text);
    if (error == 0) return std::nullopt;
    return std::string("cannot write to standard output: ") + std::strerror(error);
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
