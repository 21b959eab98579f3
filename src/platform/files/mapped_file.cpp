#include "platform/files/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/bounded_file_reader.h"
#include "platform/files/file_kind.h"

namespace dishaim {

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        this->~MappedFile();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (data_ != nullptr) munmap(const_cast<char*>(data_), size_);
}

MappedFileOpen openMappedFile(const std::vector<std::string>& paths, std::string_view what,
                              std::size_t mostBytes) {
    const std::string table(what);
    for (const std::string& path : paths) {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (file < 0 && errno == ENOENT) continue;
        const auto refused = [&](const std::string& reason) {
            return MappedFileOpen{{}, path, "cannot read " + table + " " + path + ": " + reason};
        };
        if (file < 0) return refused(std::strerror(errno));
        struct stat status {};
        std::string problem;
        MappedFile mapped;
        if (fstat(file, &status) != 0) {
            problem = std::strerror(errno);
        } else if (!S_ISREG(status.st_mode)) {
            problem = notRegularReason(status.st_mode);
        } else if (static_cast<std::size_t>(status.st_size) > mostBytes) {
            problem = "it is larger than " + sizeText(mostBytes) + ", the most that is read";
        } else if (status.st_size > 0) {
            void* data = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                              MAP_PRIVATE, file, 0);
            if (data == MAP_FAILED) {
                problem = std::strerror(errno);
            } else {
                mapped.data_ = static_cast<const char*>(data);
                mapped.size_ = static_cast<std::size_t>(status.st_size);
            }
        }
        ::close(file);
        if (!problem.empty()) return refused(problem);
        return {std::move(mapped), path, ""};
    }
    std::string tried;
    for (const std::string& path : paths) tried += (tried.empty() ? "" : ", ") + path;
    return {{}, "", "no " + table.substr(table.find(' ') + 1) + " at " + tried};
}

}  // namespace dishaim
