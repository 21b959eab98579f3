// Fixture screen image files for tests, written into a fresh temporary directory, and a console
// that loads from it over a platform whose polls follow a script.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_state.h"
#include "app/start_up.h"
#include "console/console.h"
#include "console/errors.h"
#include "console/picture_files.h"
#include "console/text_output.h"
#include "support/recording_platform.h"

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

// Polls follow a script: a key, or an empty poll. When the script is used up the next poll stops
// the run (StopRequested with status 3). Screen changes may be copied to be examined.
class ScriptedPlatform : public RecordingPlatform {
  public:
    std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose) override {
        ++polls;
        if (onPoll) onPoll(screen);
        if (script.empty()) throw StopRequested{3};
        std::optional<KeyPress> key = script.front();
        script.pop_front();
        return key;
    }
    void screenChanged(const ConsoleState& screen) override {
        ++screenChanges;
        if (snapshots.size() < snapshotLimit) snapshots.push_back(screen);
    }
    void closingPause(const ConsoleState& screen) override {
        ++closingPauses;
        if (onClosingPause) onClosingPause(screen);
    }

    void type(std::string_view text) {
        for (char c : text) script.push_back(KeyPress{static_cast<std::uint8_t>(c), 0});
    }
    void typeExtended(std::uint8_t scanCode) { script.push_back(KeyPress{0, scanCode}); }
    void idle(int count = 1) {
        for (int i = 0; i < count; ++i) script.push_back(std::nullopt);
    }

    std::deque<std::optional<KeyPress>> script;
    std::function<void(const ConsoleState&)> onPoll;
    std::function<void(const ConsoleState&)> onClosingPause;
    std::size_t snapshotLimit = 0;
    std::vector<ConsoleState> snapshots;
    int closingPauses = 0;
};

// A console whose pictures come from a fresh fixture directory.
struct PictureConsole {
    PictureDirectory pictures;
    ScriptedPlatform platform;
    DirectoryPictureFiles files{{pictures.path()}};
    Console console{platform, files};
};

// Sets the console up as a run does and runs the start-up over three small blank start pictures,
// so that the graphics mode is on and both sprites are made. The three keys are typed here.
inline void startProgram(PictureConsole& fixture, ProgramState& state) {
    for (const char* name : {"REDAVOZ.OVL", "VUZERI1.OVL", "DIZUDO2.OVL"}) {
        fixture.pictures.writeImage(name, image({0}));
    }
    startConsole(fixture.console);
    fixture.platform.type("abc");
    startUp(fixture.console, state);
}

}  // namespace dishaim::testing
