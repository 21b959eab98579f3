/*
 * Tries the paths in order and maps the first file that exists, handing the mapping to an object
 * that unmaps it when destroyed.
 */
#include "platform/files/mapped_file.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/bounded_file_reader.h"

namespace dishaim {

// The source is left empty, so its destructor does not unmap pages that now belong to this object.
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
        // Closed at the end of each pass; a mapping stays valid after its descriptor is closed.
        const BoundedOpen open = openBoundedFile(path, mostBytes);
        // Just a missing file leads on to the next path; one that exists but is refused ends the
        // search with its reason.
        if (open.problem == BoundedRead::Problem::missing) continue;
        const auto refused = [&](const std::string& reason) {
            return MappedFileOpen{{}, path, "cannot read " + table + " " + path + ": " + reason};
        };
        if (open.problem != BoundedRead::Problem::none) return refused(open.reason);
        MappedFile mapped;
        // mmap rejects a length of zero, so an empty file succeeds with empty text and no mapping.
        if (open.sizeBytes > 0) {
            void* data = mmap(nullptr, open.sizeBytes, PROT_READ, MAP_PRIVATE, open.file.get(), 0);
            if (data == MAP_FAILED) return refused(std::strerror(errno));
            mapped.data_ = static_cast<const char*>(data);
            mapped.size_ = open.sizeBytes;
        }
        return {std::move(mapped), path, ""};
    }
    std::string tried;
    for (const std::string& path : paths) tried += (tried.empty() ? "" : ", ") + path;
    // Drops the first word: "the place table" gives "no place table at" and the paths tried.
    return {{}, "", "no " + table.substr(table.find(' ') + 1) + " at " + tried};
}

}  // namespace dishaim
