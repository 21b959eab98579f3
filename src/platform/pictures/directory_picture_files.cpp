#include "platform/pictures/directory_picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/file_kind.h"

namespace dishaim {

namespace {

// What every picture file begins with, and the bytes its data length ends at in the header.
constexpr std::uint8_t kPictureMark = 253;
constexpr std::size_t kHeaderBytes = 7;
// The loader reads in blocks of this many bytes and completes the last one with zeros.
constexpr std::size_t kBlockBytes = 128;
// The file is read from its descriptor in pieces of this size and handed to the loader block by
// block: a picture (16,391 bytes) takes two system calls rather than one a block.
constexpr std::size_t kReadAheadBytes = 32 * 1024;

class DescriptorPictureFile : public PictureFile {
  public:
    DescriptorPictureFile(int fd, DirectoryPictureFiles::Reading& reading, std::string& problem)
        : fd_(fd), reading_(reading), problem_(problem) {}
    ~DescriptorPictureFile() override { ::close(fd_); }
    DescriptorPictureFile(const DescriptorPictureFile&) = delete;
    DescriptorPictureFile& operator=(const DescriptorPictureFile&) = delete;

    long read(std::span<std::byte> buffer) override {
        if (ahead_.empty() && !fill()) return -1;
        const std::size_t count = std::min(buffer.size(), ahead_.size());
        std::copy_n(ahead_.begin(), count, buffer.begin());
        ahead_ = ahead_.subspan(count);
        note(buffer.first(count));
        return static_cast<long>(count);
    }

  private:
    // Reads the next piece of the file ahead; false, the problem told, when the read fails.
    bool fill() {
        ssize_t count = 0;
        do {
            count = ::read(fd_, readAhead_.data(), readAhead_.size());
        } while (count < 0 && errno == EINTR);
        if (count < 0) {
            problem_ = reading_.path + " could not be read: " + std::strerror(errno);
            return false;
        }
        ahead_ = std::span(readAhead_).first(static_cast<std::size_t>(count));
        return true;
    }

    void note(std::span<const std::byte> got) {
        for (std::size_t i = 0; i < got.size() && reading_.bytesRead + i < kHeaderBytes; ++i) {
            reading_.header[reading_.bytesRead + i] = std::to_integer<std::uint8_t>(got[i]);
        }
        reading_.bytesRead += got.size();
        if (got.empty()) reading_.endReached = true;
    }

    int fd_;
    DirectoryPictureFiles::Reading& reading_;
    std::string& problem_;
    std::array<std::byte, kReadAheadBytes> readAhead_;
    std::span<const std::byte> ahead_;  // what is read ahead and not yet handed out
};

// What the reading shows to be wrong with the file, as the loader finds it; empty when nothing.
std::string damageOf(const DirectoryPictureFiles::Reading& reading) {
    if (reading.path.empty()) return "";
    if (reading.bytesRead == 0) {
        return reading.endReached ? reading.path + " is empty, not a picture" : "";
    }
    if (reading.header[0] != kPictureMark) {
        return reading.path + " is not a picture: its first byte is " +
               std::to_string(reading.header[0]) + ", where a picture's is " +
               std::to_string(kPictureMark);
    }
    const std::size_t dataBytes = reading.header[5] | (reading.header[6] << 8);
    const std::size_t blocksBytes =
        (reading.bytesRead + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    if (reading.endReached && kHeaderBytes + dataBytes > blocksBytes) {
        return reading.path + " is cut short: its header gives " + std::to_string(dataBytes) +
               " bytes of data, and it holds " +
               std::to_string(reading.bytesRead - std::min(reading.bytesRead, kHeaderBytes));
    }
    return "";
}

}  // namespace

DirectoryPictureFiles::DirectoryPictureFiles(std::vector<std::string> directories)
    : directories_(std::move(directories)) {}

OpenResult DirectoryPictureFiles::open(const std::string& name) {
    problem_.clear();
    reading_ = {};
    // Only plain names are looked up: a name that could reach outside the directories is absent.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        problem_ = name + " is not a plain file name";
        return {OpenStatus::notFound, nullptr};
    }
    std::string places;
    for (const std::string& directory : directories_) {
        const std::string path = directory.empty() ? name : directory + "/" + name;
        places += (places.empty() ? "" : ", ") + (directory.empty() ? std::string(".") : directory);
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR) continue;
            problem_ = path + " could not be opened: " + std::strerror(errno);
            return {OpenStatus::failed, nullptr};
        }
        struct stat info = {};
        if (::fstat(fd, &info) != 0) {
            problem_ = path + " could not be read: " + std::strerror(errno);
        } else if (!S_ISREG(info.st_mode)) {
            problem_ = path + " is " + notRegularKind(info.st_mode) + ", not a picture";
        }
        if (!problem_.empty()) {
            ::close(fd);
            return {OpenStatus::failed, nullptr};
        }
        reading_.path = path;
        return {OpenStatus::opened,
                std::make_unique<DescriptorPictureFile>(fd, reading_, problem_)};
    }
    problem_ = name + " was not found in " + places;
    return {OpenStatus::notFound, nullptr};
}

std::string DirectoryPictureFiles::problem() const {
    return problem_.empty() ? damageOf(reading_) : problem_;
}

}  // namespace dishaim
