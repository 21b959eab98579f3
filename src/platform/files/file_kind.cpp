/*
 * Turns the file type bits of a mode into words; a type that none of the tests knows becomes "a
 * special file".
 */
#include "platform/files/file_kind.h"

#include <sys/stat.h>

namespace dishaim {

std::string notRegularKind(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

std::string notRegularReason(mode_t mode) {
    // A directory is named without the "not a regular file" ending.
    if (S_ISDIR(mode)) return "it is a directory";
    return "it is " + notRegularKind(mode) + ", not a regular file";
}

}  // namespace dishaim
