// Fixture screen image files for tests, written into a fresh temporary directory; a console that
// loads from it, and a run of the start-up over small fixture pictures followed by the step a
// test is about.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/picture_files.h"
#include "platform/pictures/directory_picture_files.h"
#include "support/test_run.h"

namespace dishaim::testing {

// The bytes of a screen image file: signature, stored segment and offset, data length (by
// default that of `data`), the data, then `trailer`. Built as image(data).storedAt(...)...
struct FixtureImage {
    std::vector<std::uint8_t> data;
    std::uint16_t storedSegment = 0xB800;
    std::uint16_t storedOffset = 0;
    std::optional<std::uint16_t> dataLength;
    std::uint8_t signature = 253;
    std::vector<std::uint8_t> trailer;

    FixtureImage storedAt(std::uint16_t segment, std::uint16_t offset) const {
        FixtureImage picture = *this;
        picture.storedSegment = segment;
        picture.storedOffset = offset;
        return picture;
    }
    FixtureImage lengthInHeader(std::uint16_t length) const {
        FixtureImage picture = *this;
        picture.dataLength = length;
        return picture;
    }
    FixtureImage withSignature(std::uint8_t value) const {
        FixtureImage picture = *this;
        picture.signature = value;
        return picture;
    }
    FixtureImage withTrailer(std::vector<std::uint8_t> bytes) const {
        FixtureImage picture = *this;
        picture.trailer = std::move(bytes);
        return picture;
    }
};

inline FixtureImage image(std::vector<std::uint8_t> data) {
    FixtureImage picture;
    picture.data = std::move(data);
    return picture;
}

inline std::vector<std::uint8_t> imageFileBytes(const FixtureImage& picture) {
    const auto length =
        picture.dataLength.value_or(static_cast<std::uint16_t>(picture.data.size()));
    std::vector<std::uint8_t> bytes = {picture.signature,
                                       static_cast<std::uint8_t>(picture.storedSegment & 0xFF),
                                       static_cast<std::uint8_t>(picture.storedSegment >> 8),
                                       static_cast<std::uint8_t>(picture.storedOffset & 0xFF),
                                       static_cast<std::uint8_t>(picture.storedOffset >> 8),
                                       static_cast<std::uint8_t>(length & 0xFF),
                                       static_cast<std::uint8_t>(length >> 8)};
    bytes.insert(bytes.end(), picture.data.begin(), picture.data.end());
    bytes.insert(bytes.end(), picture.trailer.begin(), picture.trailer.end());
    return bytes;
}

// A whole-screen picture of 16,384 bytes, every byte `value`.
inline std::vector<std::uint8_t> filledPicture(std::uint8_t value) {
    return std::vector<std::uint8_t>(16384, value);
}

// A temporary directory removed with everything in it when the fixture ends.
class PictureDirectory {
  public:
    PictureDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dishaim-pictures-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~PictureDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PictureDirectory(const PictureDirectory&) = delete;
    PictureDirectory& operator=(const PictureDirectory&) = delete;

    const std::string& path() const { return path_; }

    void writeBytes(const std::string& name, std::span<const std::uint8_t> bytes) const {
        std::ofstream out(std::filesystem::path(path_) / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void writeImage(const std::string& name, const FixtureImage& picture) const {
        writeBytes(name, imageFileBytes(picture));
    }
    void makeDirectory(const std::string& name) const {
        std::filesystem::create_directory(std::filesystem::path(path_) / name);
    }

  private:
    std::string path_;
};

// A console whose pictures come from a fresh fixture directory, for loads that never wait.
struct PictureConsole {
    PictureDirectory pictures;
    DirectoryPictureFiles files{{pictures.path()}};
    Console console{files};
};

// Three small blank start pictures: the start-up over them leaves the graphics mode on and both
// sprites made, and draws nothing over the sprite block at the top left.
inline void writeBlankStartPictures(const PictureDirectory& pictures) {
    for (const char* name : {"REDAVOZ.OVL", "VUZERI1.OVL", "DIZUDO2.OVL"}) {
        pictures.writeImage(name, image({0}));
    }
}

// A run of the start-up over blank start pictures, then of `step`, its pictures from a fresh
// fixture directory (write the step's own there before the run). The start-up's three keys are
// the first of the script.
struct StepAfterStartUp {
    explicit StepAfterStartUp(SessionBody step)
        : run(afterStartUp(std::move(step)), pictureFilesIn(pictures.path())) {
        writeBlankStartPictures(pictures);
        run.type("abc");
    }

    PictureDirectory pictures;
    TestRun run;
};

}  // namespace dishaim::testing
