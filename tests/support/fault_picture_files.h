// Picture files for robustness checks: files held in memory that hand their bytes out in chunks
// of a chosen size and fail a read at a chosen byte, and a wrapper around any `PictureFiles` that
// counts every open and close and injects faults by name. Used by the tests of damaged
// installations and by the fuzz targets, so it needs nothing but the core.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/picture_files.h"

namespace dishaim::testing {

// A file's bytes in memory. A read hands out at most `chunkBytes` (0: as many as asked); a read
// that starts at `readErrorAt` or beyond fails, and one that would cross it stops short there.
class MemoryPictureFile : public PictureFile {
  public:
    MemoryPictureFile(std::vector<std::uint8_t> bytes, std::size_t chunkBytes = 0,
                      std::optional<std::size_t> readErrorAt = {})
        : MemoryPictureFile(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)),
                            chunkBytes, readErrorAt) {}
    // Bytes shared with the files that hold them, so that an open copies nothing.
    MemoryPictureFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                      std::size_t chunkBytes = 0, std::optional<std::size_t> readErrorAt = {})
        : bytes_(std::move(bytes)), chunkBytes_(chunkBytes), readErrorAt_(readErrorAt) {}

    long read(std::span<std::byte> buffer) override {
        if (readErrorAt_ && position_ >= *readErrorAt_) return -1;
        std::size_t count = std::min(buffer.size(), bytes_->size() - position_);
        if (chunkBytes_ > 0) count = std::min(count, chunkBytes_);
        if (readErrorAt_) count = std::min(count, *readErrorAt_ - position_);
        if (count > 0) std::memcpy(buffer.data(), bytes_->data() + position_, count);
        position_ += count;
        return static_cast<long>(count);
    }

  private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::size_t chunkBytes_ = 0;
    std::optional<std::size_t> readErrorAt_;
    std::size_t position_ = 0;
};

// Named files in memory; a name that was never put is not found. The files may be opened from
// several threads at once once they have all been put.
class MemoryPictureFiles : public PictureFiles {
  public:
    void put(const std::string& name, std::vector<std::uint8_t> bytes) {
        files_[name] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    }
    OpenResult open(const std::string& name) override {
        const auto found = files_.find(name);
        if (found == files_.end()) return {OpenStatus::notFound, nullptr};
        return {OpenStatus::opened, std::make_unique<MemoryPictureFile>(found->second)};
    }

  private:
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> files_;
};

// The six pictures the program shows, in the order it first loads them.
inline constexpr const char* kPictureNames[] = {"REDAVOZ.OVL", "VUZERI1.OVL", "DIZUDO2.OVL",
                                                "USA.OVL",     "END.OVL",     "VEKLOGO.OVL"};

// The six pictures of `directory` read once into memory, for runs that open them thousands of
// times; nothing when one of them cannot be read.
inline std::optional<MemoryPictureFiles> picturesInMemory(const std::filesystem::path& directory) {
    MemoryPictureFiles files;
    for (const char* name : kPictureNames) {
        std::ifstream in(directory / name, std::ios::binary);
        if (!in) return std::nullopt;
        files.put(name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()));
    }
    return files;
}

// What is injected at one open of one name, in place of what the inner files would give.
enum class InjectedFault {
    none,
    refusedOpen,  // the open fails as for a file that may not be read
    notReady,     // the drive is not ready
    readError,    // the file opens, and a read fails once `readErrorAt` bytes have been read
};

struct FaultRule {
    std::string name;
    int onOpen = 1;  // the how-manieth open of `name` the fault hits (1 for the first)
    InjectedFault fault = InjectedFault::none;
    std::size_t readErrorAt = 0;
};

// Wraps the files a console reads: counts opens and closes (so a test can see that every file
// was closed on every end), injects one fault, and calls `onOpen`/`onClose` for the open that
// the rule names, whether it injects something or not.
class CountingPictureFiles : public PictureFiles {
  public:
    explicit CountingPictureFiles(PictureFiles& inner, FaultRule rule = {})
        : inner_(inner), rule_(std::move(rule)) {}

    OpenResult open(const std::string& name) override {
        const int openNumber = ++opensByName_[name];
        const bool ruled = name == rule_.name && openNumber == rule_.onOpen;
        if (ruled && onOpen) onOpen();
        if (ruled && rule_.fault == InjectedFault::refusedOpen)
            return {OpenStatus::failed, nullptr};
        if (ruled && rule_.fault == InjectedFault::notReady) return {OpenStatus::notReady, nullptr};
        OpenResult result = inner_.open(name);
        if (result.status != OpenStatus::opened || !result.file) return result;
        ++opens_;
        const std::optional<std::size_t> errorAt =
            ruled && rule_.fault == InjectedFault::readError
                ? std::optional<std::size_t>(rule_.readErrorAt)
                : std::nullopt;
        result.file = std::make_unique<CountedFile>(*this, std::move(result.file), errorAt,
                                                    ruled ? onClose : std::function<void()>{});
        return result;
    }

    int opens() const { return opens_; }
    int closes() const { return closes_; }

    std::function<void()> onOpen;
    std::function<void()> onClose;

  private:
    class CountedFile : public PictureFile {
      public:
        CountedFile(CountingPictureFiles& owner, std::unique_ptr<PictureFile> inner,
                    std::optional<std::size_t> readErrorAt, std::function<void()> onClose)
            : owner_(owner),
              inner_(std::move(inner)),
              readErrorAt_(readErrorAt),
              onClose_(std::move(onClose)) {}
        ~CountedFile() override {
            inner_.reset();
            ++owner_.closes_;
            if (onClose_) onClose_();
        }
        CountedFile(const CountedFile&) = delete;
        CountedFile& operator=(const CountedFile&) = delete;

        long read(std::span<std::byte> buffer) override {
            if (readErrorAt_ && position_ >= *readErrorAt_) return -1;
            if (readErrorAt_)
                buffer = buffer.first(std::min(buffer.size(), *readErrorAt_ - position_));
            const long got = inner_->read(buffer);
            if (got > 0) position_ += static_cast<std::size_t>(got);
            return got;
        }

      private:
        CountingPictureFiles& owner_;
        std::unique_ptr<PictureFile> inner_;
        std::optional<std::size_t> readErrorAt_;
        std::function<void()> onClose_;
        std::size_t position_ = 0;
    };

    PictureFiles& inner_;
    FaultRule rule_;
    std::map<std::string, int> opensByName_;
    int opens_ = 0;
    int closes_ = 0;
};

}  // namespace dishaim::testing
