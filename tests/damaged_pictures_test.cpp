// Damaged installations: every picture at every point where it is loaded (the three start
// pictures, the map on the first and on a later cycle, the two closing pictures), with each way a
// picture file can be damaged. The damage is done at the moment of that very open, so a map that
// loaded once can fail the next time. Each case must end with the report of its error drawn on
// the graphics screen, exit status 1, the earlier picture left as the loading rules say (nothing
// cleared; the bytes before a failure in place), and every file closed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "console/errors.h"
#include "console/screen_text.h"
#include "platform/pictures/directory_picture_files.h"
#include "support/fault_picture_files.h"
#include "support/picture_fixtures.h"
#include "support/robustness_log.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

namespace fs = std::filesystem;
using Memory = std::array<std::uint8_t, kDisplayMemoryBytes>;

// Two whole calculations and the closing screens: every picture is loaded, the map twice.
constexpr const char* kTwoCyclesToTheEnd = "abc<enter>99<enter>W<enter>Y<enter>99<enter>W<enter>Nk";

// The bytes of a picture: the real one when it is there, otherwise a whole-screen fixture with a
// fill of its own, so that every picture differs from the one before it.
std::vector<std::uint8_t> pictureFile(const std::string& name) {
    const fs::path real = fs::path(DISHAIM_ASSETS_DIR) / name;
    if (fs::exists(real)) {
        std::ifstream in(real, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const auto fill = static_cast<std::uint8_t>(0x11 * (1 + name.size() % 7 + name[0] % 5));
    return testing::imageFileBytes(testing::image(testing::filledPicture(fill)));
}

enum class Fault {
    missing,
    empty,
    firstByte254,
    cutInHeader,
    cutAfter10000DataBytes,
    directory,
    unreadable,
    readError
};

const char* nameOf(Fault fault) {
    switch (fault) {
        case Fault::missing:
            return "missing";
        case Fault::empty:
            return "empty";
        case Fault::firstByte254:
            return "first byte 254";
        case Fault::cutInHeader:
            return "cut in the header before its length";
        case Fault::cutAfter10000DataBytes:
            return "cut after 10,000 data bytes";
        case Fault::directory:
            return "a directory in its place";
        case Fault::unreadable:
            return "unreadable";
        case Fault::readError:
            return "a read error";
    }
    return "?";
}

// What stood on the screen when the picture was opened.
enum class Earlier { spriteBlock, cleared, picture };

struct LoadPoint {
    const char* picture;
    const char* point;
    int openNumber;  // the how-manieth open of the picture this point is
    Earlier earlier;
    const char* earlierPicture;  // for Earlier::picture
};

// clang-format off
const LoadPoint kLoadPoints[] = {
    {"REDAVOZ.OVL", "start-up",        1, Earlier::spriteBlock, nullptr},
    {"VUZERI1.OVL", "start-up",        1, Earlier::picture,     "REDAVOZ.OVL"},
    {"DIZUDO2.OVL", "start-up",        1, Earlier::picture,     "VUZERI1.OVL"},
    {"USA.OVL",     "the first cycle", 1, Earlier::picture,     "DIZUDO2.OVL"},
    {"USA.OVL",     "a later cycle",   2, Earlier::cleared,     nullptr},
    {"END.OVL",     "the closing",     1, Earlier::cleared,     nullptr},
    {"VEKLOGO.OVL", "the closing",     1, Earlier::picture,     "END.OVL"},
};
// clang-format on

struct FaultCase {
    Fault fault;
    std::optional<ErrorCode> error;  // none: the load goes through
    std::size_t dataBytesCopied;     // before the failure (from the file, then completing zeros)
};

// A header cut before its length reads the missing bytes as the zeros that complete the first
// 128-byte block: the data length reads 0 and nothing is copied, which is no error. A cut after
// 10,000 data bytes leaves 10,007 bytes, completed to 79 blocks: 10,105 data bytes are copied. A
// read error at byte 5,000 fails the 40th block: the 39 blocks before it give 4,985 data bytes.
// clang-format off
const FaultCase kFaultCases[] = {
    {Fault::missing,                ErrorCode::FileNotFound,       0},
    {Fault::empty,                  ErrorCode::BadFileMode,        0},
    {Fault::firstByte254,           ErrorCode::BadFileMode,        0},
    {Fault::cutInHeader,            std::nullopt,                  0},
    {Fault::cutAfter10000DataBytes, ErrorCode::InputPastEnd,   10105},
    {Fault::directory,              ErrorCode::DiskMediaError,     0},
    {Fault::unreadable,             ErrorCode::DiskMediaError,     0},
    {Fault::readError,              ErrorCode::DiskMediaError,  4985},
};
// clang-format on

constexpr std::size_t kReadErrorAtByte = 5000;

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Damages the file on disk; the unreadable file and the read error of a privileged run go
// through the file layer's seam instead (see `ruleFor`).
void damage(const fs::path& path, Fault fault) {
    std::vector<std::uint8_t> bytes = pictureFile(path.filename().string());
    switch (fault) {
        case Fault::missing:
            fs::remove(path);
            break;
        case Fault::empty:
            writeFile(path, {});
            break;
        case Fault::firstByte254:
            bytes[0] = 254;
            writeFile(path, bytes);
            break;
        case Fault::cutInHeader:
            bytes.resize(5);
            writeFile(path, bytes);
            break;
        case Fault::cutAfter10000DataBytes:
            bytes.resize(7 + 10000);
            writeFile(path, bytes);
            break;
        case Fault::directory:
            fs::remove(path);
            fs::create_directory(path);
            break;
        case Fault::unreadable:
            // A privileged user reads any file, so the open is refused through the seam.
            if (::geteuid() != 0) ::chmod(path.c_str(), 0);
            break;
        case Fault::readError:
            break;
    }
}

testing::FaultRule ruleFor(const LoadPoint& point, Fault fault) {
    testing::FaultRule rule{point.picture, point.openNumber, testing::InjectedFault::none, 0};
    if (fault == Fault::readError) {
        rule.fault = testing::InjectedFault::readError;
        rule.readErrorAt = kReadErrorAtByte;
    }
    if (fault == Fault::unreadable && ::geteuid() == 0) {
        rule.fault = testing::InjectedFault::refusedOpen;
    }
    return rule;
}

void setPixel(Memory& memory, int x, int y) {
    const auto offset = static_cast<std::size_t>(8192 * (y % 2) + 80 * (y / 2) + x / 8);
    memory[offset] = static_cast<std::uint8_t>(memory[offset] | (0x80 >> (x % 8)));
}

// The screen before the load, as the program's steps leave it.
Memory earlierScreen(const LoadPoint& point) {
    Memory memory = {};
    switch (point.earlier) {
        case Earlier::cleared:
            break;
        case Earlier::spriteBlock:
            // The 6x6 block the blow-up sprite was captured from stays at the top left.
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 6; ++x) setPixel(memory, x, y);
            }
            break;
        case Earlier::picture: {
            const std::vector<std::uint8_t> file = pictureFile(point.earlierPicture);
            std::copy_n(file.begin() + 7, std::min<std::size_t>(file.size() - 7, memory.size()),
                        memory.begin());
            break;
        }
    }
    return memory;
}

// The earlier screen with the data bytes copied before the failure laid over it.
Memory expectedScreen(const LoadPoint& point, const FaultCase& faultCase) {
    Memory memory = earlierScreen(point);
    const std::vector<std::uint8_t> file = pictureFile(point.picture);
    // A cut file's data end after 10,000 bytes; the zeros that complete its last block follow.
    const std::size_t fromFile =
        faultCase.fault == Fault::cutAfter10000DataBytes ? 10000 : faultCase.dataBytesCopied;
    for (std::size_t i = 0; i < faultCase.dataBytesCopied; ++i) {
        memory[i] = i < fromFile ? file[7 + i] : std::uint8_t{0};
    }
    return memory;
}

// The display-memory bytes of one text row's eight pixel rows.
bool inTextRow(std::size_t offset, int row) {
    const std::size_t bank = offset / 8192;
    const std::size_t inBank = offset % 8192;
    if (inBank >= 8000) return false;
    const auto y = static_cast<int>(2 * (inBank / 80) + bank);
    return y / 8 == row - 1;
}

// The whole program headless, its keys typed ahead, its pictures read through the counting
// and fault-injecting files.
struct DamagedRun {
    explicit DamagedRun(testing::FaultRule rule)
        : directoryFiles({pictures.path()}),
          files(directoryFiles, std::move(rule)),
          run(testing::borrowed(files)) {
        for (const char* name : testing::kPictureNames)
            writeFile(fs::path(pictures.path()) / name, pictureFile(name));
        run.typeScript(kTwoCyclesToTheEnd);
    }
    ~DamagedRun() {
        // Let the directory be removed whatever was done to its files.
        for (const char* name : testing::kPictureNames) {
            std::error_code ignored;
            fs::permissions(fs::path(pictures.path()) / name, fs::perms::owner_all, ignored);
        }
    }

    const ConsoleState& screen() const { return run.session.screen(); }

    testing::PictureDirectory pictures;
    DirectoryPictureFiles directoryFiles;
    testing::CountingPictureFiles files;
    testing::TestRun run;
};

TEST(DamagedPictures, EveryFaultAtEveryLoadPointEndsWithItsReport) {
    testing::CaseTally tally;
    for (const LoadPoint& point : kLoadPoints) {
        for (const FaultCase& faultCase : kFaultCases) {
            SCOPED_TRACE(std::string(point.picture) + " at " + point.point + ", " +
                         nameOf(faultCase.fault));
            tally.begin();
            DamagedRun run(ruleFor(point, faultCase.fault));
            const fs::path path = fs::path(run.pictures.path()) / point.picture;
            std::optional<Memory> atOpen;
            std::optional<Memory> atClose;
            run.files.onOpen = [&] {
                atOpen = run.screen().displayMemory;
                damage(path, faultCase.fault);
            };
            run.files.onClose = [&] { atClose = run.screen().displayMemory; };

            const RunOutcome outcome = run.run.runHeadless();

            ASSERT_TRUE(atOpen.has_value()) << "the load point was never reached";
            EXPECT_EQ(*atOpen, earlierScreen(point)) << "the screen before the load";
            EXPECT_EQ(run.files.opens(), run.files.closes()) << "a file left open";
            const Memory expected = expectedScreen(point, faultCase);
            if (!faultCase.error) {
                // Nothing to report: the run goes on to its orderly end.
                EXPECT_EQ(outcome.kind, EndKind::orderly) << outcome.report;
                EXPECT_EQ(testing::exitStatusOf(outcome), 0);
                ASSERT_TRUE(atClose.has_value());
                EXPECT_EQ(*atClose, expected) << "the earlier picture after the load";
                tally.end();
                continue;
            }
            EXPECT_EQ(outcome.kind, EndKind::runTimeError);
            EXPECT_EQ(testing::exitStatusOf(outcome), 1);
            const std::string message(errorMessage(static_cast<int>(*faultCase.error)));
            EXPECT_EQ(outcome.report.rfind(message + " at address ", 0), 0u) << outcome.report;
            // The report is drawn into the graphics screen on its own row; the cursor stands
            // below the empty row that follows it.
            EXPECT_EQ(run.screen().displayMode, DisplayMode::graphics);
            const int reportRow = run.screen().cursorRow - 2;
            ASSERT_GE(reportRow, 1);
            const std::string shown =
                screenTextRows(run.screen())[static_cast<std::size_t>(reportRow - 1)];
            EXPECT_EQ(shown.rfind(outcome.report, 0), 0u) << shown;
            // Everywhere but the report's row the screen is the earlier picture with the bytes
            // copied before the failure.
            std::size_t differing = 0;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                if (!inTextRow(i, reportRow) && run.screen().displayMemory[i] != expected[i]) {
                    ++differing;
                }
            }
            EXPECT_EQ(differing, 0u) << "display-memory bytes unlike the rules";
            tally.end();
        }
    }
    testing::logRobustness(
        "Damaged picture files: the 6 pictures at their 7 load points x 8 "
        "faults (missing, empty, first byte 254, cut in the header before its "
        "length, cut after 10,000 data bytes, a directory, unreadable, a read "
        "error)",
        tally,
        "all ended with their report, status 1, the earlier picture as the "
        "rules say and every file closed (a header cut before its length "
        "loads nothing and the run goes on)");
}

}  // namespace
}  // namespace dishaim
