// A table file's text mapped into memory, read-only, so that a lookup reads only the pages its
// binary search touches (the station tables: figures/station_tables.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dishaim {

// A file's text, mapped read-only for as long as the object lives.
class MappedFile {
  public:
    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view text() const { return {data_, size_}; }

  private:
    friend struct MappedFileOpen openMappedFile(const std::vector<std::string>& paths,
                                                std::string_view what, std::size_t mostBytes);
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

struct MappedFileOpen {
    std::optional<MappedFile> file;
    std::string path;   // the file opened
    std::string error;  // one line, when none was: "cannot read the ZIP code table PATH: it is a
                        // directory"
};

// The first of `paths` that exists, mapped; `what` names the file in an error ("the ZIP code
// table"). Opened without waiting, so a FIFO with no writer does not hold the run; refused
// unless it is a regular file of at most `mostBytes`.
MappedFileOpen openMappedFile(const std::vector<std::string>& paths, std::string_view what,
                              std::size_t mostBytes);

}  // namespace dishaim
