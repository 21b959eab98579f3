/*
 * Finds a station table among candidate paths and maps it read-only. `stationTablePaths` makes the
 * list, `openStationTable` walks it, and the `MappedTable` it returns owns the mapping and unmaps
 * it on destruction. Only a path that does not exist lets the search go on; another failure ends
 * it with an error naming that path, even if a later path would do.
 */
#include "platform/common/station_table_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/common/command_line.h"

namespace dishaim {

std::vector<std::string> stationTablePaths(std::string_view fileName,
                                           const std::optional<std::string>& given,
                                           const std::string& executablePath) {
    if (given) return {*given};
    const std::string beside = directoryOfExecutable(executablePath);
    const std::string name(fileName);
    return {beside + "/" + name, beside + "/../share/dishaim/" + name};
}

// The source is left null and empty, so its destructor unmaps nothing.
MappedTable::MappedTable(MappedTable&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedTable& MappedTable::operator=(MappedTable&& other) noexcept {
    // A move onto itself must do nothing: the old mapping is dropped before the other's is taken.
    if (this != &other) {
        this->~MappedTable();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedTable::~MappedTable() {
    // A default, moved-from or empty-file table holds null and has nothing to unmap.
    if (data_ != nullptr) munmap(const_cast<char*>(data_), size_);
}

StationTableOpen openStationTable(const std::vector<std::string>& paths, std::string_view what) {
    const std::string table(what);
    for (const std::string& path : paths) {
        // O_NONBLOCK keeps the open of a FIFO without a writer from hanging; the file type checks
        // below then turn it down.
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (file < 0 && errno == ENOENT) continue;
        if (file < 0)
            return {{}, path, table + " " + path + " cannot be read: " + std::strerror(errno)};
        struct stat status {};
        std::string problem;
        MappedTable mapped;
        if (fstat(file, &status) != 0) {
            problem = std::string("cannot be read: ") + std::strerror(errno);
        } else if (S_ISDIR(status.st_mode)) {
            problem = "is a directory";
        } else if (!S_ISREG(status.st_mode)) {
            problem = "is not a regular file";
        } else if (status.st_size > 0) {
            // `mmap` refuses a length of zero, so an empty file skips this and opens as an empty
            // table. The mapping outlives the descriptor closed below.
            void* data = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                              MAP_PRIVATE, file, 0);
            if (data == MAP_FAILED) {
                problem = std::string("cannot be read: ") + std::strerror(errno);
            } else {
                mapped.data_ = static_cast<const char*>(data);
                mapped.size_ = static_cast<std::size_t>(status.st_size);
            }
        }
        ::close(file);
        if (!problem.empty()) return {{}, path, table + " " + path + " " + problem};
        return {std::move(mapped), path, ""};
    }
    std::string tried;
    for (const std::string& path : paths) tried += (tried.empty() ? "" : ", ") + path;
    // Drops the first word: "the ZIP code table" becomes "no ZIP code table at ...".
    return {{}, "", "no " + table.substr(table.find(' ') + 1) + " at " + tried};
}

}  // namespace dishaim
