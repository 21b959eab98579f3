// Fuzz target: the screen image loader fed arbitrary files, by both kinds of load (at an offset of
// the selected segment, and at the file's stored address), from any selected segment and
// offset, with the file handed out in reads of any size, a read error at any byte, and each way
// an open can fail.
//
// The outcome must be the load or one of the loader's errors, exactly the one the rules give:
// "File not found", "Disk not Ready" or "Disk Media Error" at the open, "Bad file mode" for an
// empty file or a first byte other than 253, "Disk Media Error" for the failed read, "Input past
// end" when the 128-byte blocks run out before the data do. Display memory must hold exactly the
// bytes that reached it (offsets wrap within the segment; bytes whose address lies outside
// display memory are dropped) and nothing else of the console's state may change. The file is
// closed on every outcome.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/errors.h"
#include "console/image_files.h"
#include "console/text_output.h"
#include "support/fault_picture_files.h"
#include "support/test_call_site.h"

namespace dishaim {
namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "image loader: %s\n", what.c_str());
    std::abort();
}

// One file under the name the loader asks for, or an open that fails as chosen.
class OneFile : public PictureFiles {
  public:
    OneFile(OpenStatus status, std::vector<std::uint8_t> bytes, std::size_t chunkBytes,
            std::optional<std::size_t> readErrorAt)
        : status_(status),
          bytes_(std::move(bytes)),
          chunkBytes_(chunkBytes),
          readErrorAt_(readErrorAt) {}
    OpenResult open(const std::string&) override {
        if (status_ != OpenStatus::opened) return {status_, nullptr};
        return {OpenStatus::opened,
                std::make_unique<testing::MemoryPictureFile>(bytes_, chunkBytes_, readErrorAt_)};
    }

  private:
    OpenStatus status_;
    std::vector<std::uint8_t> bytes_;
    std::size_t chunkBytes_;
    std::optional<std::size_t> readErrorAt_;
};

// Everything of the console's state but display memory.
void expectUnchangedBesidesMemory(const ConsoleState& before, const ConsoleState& after) {
    const bool same =
        before.displayMode == after.displayMode && before.adapterMode == after.adapterMode &&
        before.startAdapterMode == after.startAdapterMode && before.lineWidth == after.lineWidth &&
        before.cursorRow == after.cursorRow && before.cursorColumn == after.cursorColumn &&
        before.foreground == after.foreground && before.background == after.background &&
        before.border == after.border && before.textAttribute == after.textAttribute &&
        before.fillAttribute == after.fillAttribute &&
        before.modeArguments == after.modeArguments && before.pattern == after.pattern &&
        before.patternPosition == after.patternPosition &&
        std::memcmp(&before.cells, &after.cells, sizeof before.cells) == 0 &&
        before.hardwareCursorVisible == after.hardwareCursorVisible &&
        before.hardwareCursorShape == after.hardwareCursorShape &&
        before.loadSegment == after.loadSegment &&
        before.recentXorSprites == after.recentXorSprites &&
        before.xorSpritesSincePoll == after.xorSpritesSincePoll &&
        before.passSprite == after.passSprite;
    if (!same) fail("the load changed the console outside display memory");
}

struct Expected {
    std::optional<ErrorCode> error;
    std::array<std::uint8_t, kDisplayMemoryBytes> memory = {};
};

// What the rules make of the file, worked out byte by byte from the blocks the file has.
Expected expectedLoad(const ConsoleState& before, OpenStatus status,
                      const std::vector<std::uint8_t>& file, std::optional<std::size_t> readErrorAt,
                      std::optional<std::uint16_t> offset) {
    Expected expected;
    expected.memory = before.displayMemory;
    switch (status) {
        case OpenStatus::notFound:
            expected.error = ErrorCode::FileNotFound;
            return expected;
        case OpenStatus::notReady:
            expected.error = ErrorCode::DiskNotReady;
            return expected;
        case OpenStatus::failed:
            expected.error = ErrorCode::DiskMediaError;
            return expected;
        case OpenStatus::opened:
            break;
    }
    const std::size_t blocks = (file.size() + 127) / 128;
    const std::size_t failingBlock = readErrorAt ? *readErrorAt / 128 : blocks + 1;
    // The byte at `index` of the file completed to whole blocks, or the error that reading it
    // meets.
    auto byteAt = [&](std::size_t index) -> std::optional<std::uint8_t> {
        if (index / 128 >= failingBlock) {
            expected.error = ErrorCode::DiskMediaError;
            return std::nullopt;
        }
        if (index / 128 >= blocks) return std::nullopt;
        return index < file.size() ? file[index] : std::uint8_t{0};
    };
    const std::optional<std::uint8_t> signature = byteAt(0);
    if (expected.error) return expected;
    if (signature != 253) {
        expected.error = ErrorCode::BadFileMode;
        return expected;
    }
    auto word = [&](std::size_t at) {
        return static_cast<std::uint16_t>(byteAt(at).value_or(0) |
                                          (byteAt(at + 1).value_or(0) << 8));
    };
    const std::uint16_t segment = offset ? before.loadSegment : word(1);
    const std::uint16_t first = offset ? *offset : word(3);
    const std::uint16_t length = word(5);
    for (std::uint32_t i = 0; i < length; ++i) {
        const std::optional<std::uint8_t> byte = byteAt(7 + i);
        if (expected.error) return expected;
        if (!byte) {
            expected.error = ErrorCode::InputPastEnd;
            return expected;
        }
        const std::uint32_t address = std::uint32_t{segment} * 16u + ((first + i) & 0xFFFFu);
        if (address >= 0xB8000u && address < 0xB8000u + kDisplayMemoryBytes) {
            expected.memory[address - 0xB8000u] = *byte;
        }
    }
    return expected;
}

}  // namespace
}  // namespace dishaim

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dishaim;
    constexpr std::size_t kSettingBytes = 8;
    if (size < kSettingBytes) return 0;
    const bool atStoredAddress = (data[0] & 1) != 0;
    const int openChoice = (data[0] >> 1) & 7;
    const OpenStatus status = openChoice == 5   ? OpenStatus::notFound
                              : openChoice == 6 ? OpenStatus::notReady
                              : openChoice == 7 ? OpenStatus::failed
                                                : OpenStatus::opened;
    const auto segment = static_cast<std::uint16_t>(data[1] | (data[2] << 8));
    const auto offset = static_cast<std::uint16_t>(data[3] | (data[4] << 8));
    const std::size_t chunkBytes = data[5];
    const std::size_t errorChoice = data[6] | (data[7] << 8);
    const std::vector<std::uint8_t> file(data + kSettingBytes, data + size);
    const std::optional<std::size_t> readErrorAt =
        errorChoice < file.size() ? std::optional<std::size_t>(errorChoice) : std::nullopt;

    // The loader never waits: it runs on a console of its own, outside any session.
    OneFile oneFile(status, file, chunkBytes, readErrorAt);
    testing::CountingPictureFiles files(oneFile);
    Console console(files);
    startConsole(console);
    testing::enterGraphicsScreen(console);
    moveCursor(console, 1 + data[1] % 25, 1 + data[3] % 80, testing::kTestSite);
    for (std::size_t i = 0; i < console.state.displayMemory.size(); ++i) {
        console.state.displayMemory[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    }
    setLoadSegment(console, segment);
    const ConsoleState before = console.state;
    const std::optional<std::uint16_t> explicitOffset =
        atStoredAddress ? std::nullopt : std::optional<std::uint16_t>(offset);
    const Expected expected = expectedLoad(before, status, file, readErrorAt, explicitOffset);

    std::optional<ErrorCode> error;
    try {
        if (atStoredAddress) {
            loadImage(console, "USA.OVL", testing::kTestSite);
        } else {
            loadImageAt(console, "REDAVOZ.OVL", offset, testing::kTestSite);
        }
    } catch (const RunTimeError& raised) {
        error = raised.code;
    }
    if (error != expected.error) {
        fail("error " + std::to_string(error ? static_cast<int>(*error) : 0) + ", expected " +
             std::to_string(expected.error ? static_cast<int>(*expected.error) : 0));
    }
    if (console.state.displayMemory != expected.memory) fail("display memory not as the rules say");
    expectUnchangedBesidesMemory(before, console.state);
    if (files.opens() != files.closes()) fail("a file left open");
    return 0;
}
