#include "platform/pictures/directory_picture_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace dishaim {

namespace {

class StdioPictureFile : public PictureFile {
  public:
    StdioPictureFile(std::FILE* file, std::string path, std::string& problem)
        : file_(file), path_(std::move(path)), problem_(problem) {}
    ~StdioPictureFile() override { std::fclose(file_); }
    StdioPictureFile(const StdioPictureFile&) = delete;
    StdioPictureFile& operator=(const StdioPictureFile&) = delete;

    long read(std::span<std::byte> buffer) override {
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file_);
        if (count < buffer.size() && std::ferror(file_)) {
            problem_ = path_ + " could not be read: " + std::strerror(errno);
            return -1;
        }
        return static_cast<long>(count);
    }

  private:
    std::FILE* file_;
    std::string path_;
    std::string& problem_;
};

}  // namespace

DirectoryPictureFiles::DirectoryPictureFiles(std::vector<std::string> directories)
    : directories_(std::move(directories)) {}

OpenResult DirectoryPictureFiles::open(const std::string& name) {
    problem_.clear();
    // Only plain names are looked up: a name that could reach outside the directories is absent.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        problem_ = name + " is not a plain file name";
        return {OpenStatus::notFound, nullptr};
    }
    std::string places;
    for (const std::string& directory : directories_) {
        const std::string path = directory.empty() ? name : directory + "/" + name;
        places += (places.empty() ? "" : ", ") + (directory.empty() ? std::string(".") : directory);
        struct stat info = {};
        if (::stat(path.c_str(), &info) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) continue;
            problem_ = path + " could not be read: " + std::strerror(errno);
            return {OpenStatus::failed, nullptr};
        }
        if (S_ISDIR(info.st_mode)) {
            problem_ = path + " is a directory, not a picture";
            return {OpenStatus::failed, nullptr};
        }
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            problem_ = path + " could not be opened: " + std::strerror(errno);
            return {OpenStatus::failed, nullptr};
        }
        return {OpenStatus::opened, std::make_unique<StdioPictureFile>(file, path, problem_)};
    }
    problem_ = name + " was not found in " + places;
    return {OpenStatus::notFound, nullptr};
}

}  // namespace dishaim
