/*
 * Counts the bytes taken so far, so that after a short write the next one goes on from there.
 */
#include "platform/files/descriptor_writes.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace dishaim {

int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Sleeps with no time limit; the result of the poll is not needed, as the next write
            // reports any error.
            pollfd room = {fd, POLLOUT, 0};
            ::poll(&room, 1, -1);
        } else {
            return written < 0 ? errno : EIO;
        }
    }
    return 0;
}

}  // namespace dishaim
