/*
 * Opens pictures by plain name from an ordered list of directories. The first directory that has
 * the name decides the result, even when opening fails there. An opened file is handed over as a
 * StdioPictureFile, which closes it when destroyed.
 */
#include "platform/common/directory_picture_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace dishaim {

namespace {

class StdioPictureFile : public PictureFile {
  public:
    // Takes over an open, non-null file. Copying is ruled out, as two owners would close it twice.
    explicit StdioPictureFile(std::FILE* file) : file_(file) {}
    ~StdioPictureFile() override { std::fclose(file_); }
    StdioPictureFile(const StdioPictureFile&) = delete;
    StdioPictureFile& operator=(const StdioPictureFile&) = delete;

    long read(std::span<std::byte> buffer) override {
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file_);
        // A short count means the end or an error, and ferror tells which; at the end the result
        // is 0.
        if (count < buffer.size() && std::ferror(file_)) return -1;
        return static_cast<long>(count);
    }

  private:
    std::FILE* file_;
};

}  // namespace

DirectoryPictureFiles::DirectoryPictureFiles(std::vector<std::string> directories)
    : directories_(std::move(directories)) {}

OpenResult DirectoryPictureFiles::open(const std::string& name) {
    // Only plain names are looked up: a name that could reach outside the directories is absent.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        return {OpenStatus::notFound, nullptr};
    }
    for (const std::string& directory : directories_) {
        const std::string path = directory.empty() ? name : directory + "/" + name;
        struct stat info = {};
        if (::stat(path.c_str(), &info) != 0) {
            // Only absence leads on to the next directory; other errors, such as denied access,
            // are reported.
            if (errno == ENOENT || errno == ENOTDIR) continue;
            return {OpenStatus::failed, nullptr};
        }
        // On Linux fopen can open a directory for reading, and only the reads fail, so it is
        // caught here.
        if (S_ISDIR(info.st_mode)) return {OpenStatus::failed, nullptr};
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) return {OpenStatus::failed, nullptr};
        return {OpenStatus::opened, std::make_unique<StdioPictureFile>(file)};
    }
    return {OpenStatus::notFound, nullptr};
}

}  // namespace dishaim
