/*
 * Writes small picture files into a test directory, loads them into a console and compares the
 * 16384 bytes of display memory with what the file should have left there. Most tests call the
 * loader directly, after choosing a load segment where the offset form is used. Failures that must
 * end in a printed report go through a whole run instead, whose outcome carries the message.
 * Memory is filled with a known byte before most loads, so that bytes the loader skipped can be
 * told from bytes it wrote. The loader's fixed units shape the numbers: 7 header bytes before the
 * data, and reading in blocks of 128.
 */
#include "console/image_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/errors.h"
#include "console/graphics.h"
#include "console/text_output.h"
#include "platform/pictures/directory_picture_files.h"
#include "support/picture_fixtures.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::filledPicture;
using testing::FixtureImage;
using testing::image;
using testing::PictureConsole;
using testing::TestRun;

// Copies the memory out, so the result compares directly with a vector and stays valid after the
// console changes or is gone.
std::vector<std::uint8_t> memoryOf(const Console& console) {
    return {console.state.displayMemory.begin(), console.state.displayMemory.end()};
}

// A picture in which every byte differs from its neighbours: its offset, mixed.
std::vector<std::uint8_t> patternPicture() {
    std::vector<std::uint8_t> data(16384);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The step between neighbours is 7, or 8 where i / 256 goes up: offset 255 gives 249 and
        // offset 256 gives 1. Without the i / 256 term the pattern would repeat every 256 bytes,
        // and data displaced by a multiple of that would look right.
        data[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
    }
    return data;
}

void fillMemory(Console& console, std::uint8_t value) {
    console.state.displayMemory.fill(value);
}

TEST(ImageFiles, StoredAddressLoadEqualsLoadAtOffsetZero) {
    PictureConsole byStored;
    PictureConsole byOffset;
    const std::vector<std::uint8_t> data = patternPicture();
    byStored.pictures.writeImage("USA.OVL", image(data));
    byOffset.pictures.writeImage("USA.OVL", image(data));
    fillMemory(byStored.console, 0x5A);
    fillMemory(byOffset.console, 0x5A);

    // No load segment is set here: this form takes the segment and offset from the file's header.
    // The other console has to be told the segment first.
    loadImage(byStored.console, "USA.OVL", testing::kTestSite);
    setLoadSegment(byOffset.console, kDisplaySegment);
    loadImageAt(byOffset.console, "USA.OVL", 0, testing::kTestSite);

    // Each memory is compared with the data rather than with the other, so two loads that go wrong
    // in the same way still fail.
    EXPECT_EQ(memoryOf(byStored.console), data);
    EXPECT_EQ(memoryOf(byOffset.console), data);
}

TEST(ImageFiles, LoadAtIgnoresTheStoredAddress) {
    PictureConsole fixture;
    // Stored as if saved elsewhere: loading at an offset of display memory places it anyway.
    fixture.pictures.writeImage("LOGO.OVL", image({1, 2, 3, 4}).storedAt(0x1234, 99));
    setLoadSegment(fixture.console, kDisplaySegment);
    loadImageAt(fixture.console, "LOGO.OVL", 10, testing::kTestSite);
    const std::vector<std::uint8_t> memory = memoryOf(fixture.console);
    EXPECT_EQ(std::vector<std::uint8_t>(memory.begin() + 10, memory.begin() + 14),
              (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // Counts the untouched bytes, which works because the memory starts as zeros here and none of
    // the four loaded bytes is 0.
    EXPECT_EQ(std::count(memory.begin(), memory.end(), 0), 16384 - 4);
}

// Where the data land, and what stays of the previous picture (every byte 0xEE before the load).
struct PlacementCase {
    const char* what;
    FixtureImage file;
    bool storedAddress;                  // loadImage rather than loadImageAt
    std::uint16_t loadSegment;           // for loadImageAt
    std::uint16_t offset;                // for loadImageAt
    std::vector<std::uint8_t> expected;  // the whole display memory afterwards
};

// Builds the expected memory for a placement case. The bytes must fit, at + bytes.size() <= 16384,
// since the copy is unchecked; an empty list means the load changes nothing.
std::vector<std::uint8_t> previousWith(std::size_t at, std::vector<std::uint8_t> bytes) {
    std::vector<std::uint8_t> memory(16384, 0xEE);
    std::copy(bytes.begin(), bytes.end(), memory.begin() + static_cast<std::ptrdiff_t>(at));
    return memory;
}

// Positions follow from segment * 16 + offset, less 0xB8000 where display memory starts. Segment
// 0xB900 gives 0xB9000, so offset 4096. 0xB000:0x7FFE is 0xB7FFE, two bytes too low, so only the
// third and fourth bytes arrive, at 0 and 1. From 0xB800:0xFFFE two bytes fall beyond display
// memory, then the 16-bit offset wraps to 0 and the last two land there.
TEST(ImageFiles, PlacesDataAndKeepsWhatItDoesNotCover) {
    std::vector<std::uint8_t> withEofBytes(300, 0x41);
    // 26 is the end-of-file mark of DOS text files, which a picture may contain as ordinary data.
    // Here it is the first byte after the header; with 7 header bytes the next blocks start at
    // data offsets 128 - 7 = 121 and 256 - 7 = 249.
    withEofBytes[0] = 26;
    withEofBytes[121] = 26;  // the first byte of the file's second 128-byte block
    withEofBytes[249] = 26;  // the first byte of the third block
    // Differs from the 0x41 around it, to show that loading goes on correctly right after the
    // mark.
    withEofBytes[250] = 0x42;

    // Stored at 0x3F00, only 0x4000 - 0x3F00 = 256 of these 512 bytes fit; the other half must be
    // dropped rather than wrap to the top of the screen.
    std::vector<std::uint8_t> tail(512, 0x77);
    // The header promises 121 bytes and the file has 100. As 7 + 121 = 128 is exactly one block,
    // the 21 missing bytes are taken from the zeros that complete it and no error arises.
    std::vector<std::uint8_t> lastBlockZeros(121, 0x00);
    std::fill(lastBlockZeros.begin(), lastBlockZeros.begin() + 100, 0x33);

    // clang-format off
    const PlacementCase cases[] = {
        {"short picture keeps the rest of the previous one",
         image(std::vector<std::uint8_t>(500, 0)),
         false, kDisplaySegment,    0, previousWith(0, std::vector<std::uint8_t>(500, 0))},
        {"byte 26 is data, at block starts too",
         image(withEofBytes),
         false, kDisplaySegment,    0, previousWith(0, withEofBytes)},
        {"trailer after the data is never read",
         image({9, 8, 7}).withTrailer({1, 1, 1, 1}),
         false, kDisplaySegment,    0, previousWith(0, {9, 8, 7})},
        {"at an offset",
         image({5, 6}),
         false, kDisplaySegment, 8192, previousWith(8192, {5, 6})},
        {"stored address in the odd bank",
         image({5, 6}).storedAt(0xB800, 0x2000),
         true,  0,                  0, previousWith(8192, {5, 6})},
        {"stored segment B900 is inside display memory",
         image({5}).storedAt(0xB900, 0),
         true,  0,                  0, previousWith(4096, {5})},
        {"zero bytes completing the last block stand in for missing data",
         image(std::vector<std::uint8_t>(100, 0x33)).lengthInHeader(121),
         false, kDisplaySegment,    0, previousWith(0, lastBlockZeros)},
        {"data running past the end of display memory are dropped",
         image(tail).storedAt(0xB800, 0x3F00),
         true,  0,                  0, previousWith(0x3F00, std::vector<std::uint8_t>(256, 0x77))},
        {"offsets wrap within the segment: the data go on at its start",
         image({1, 2, 3, 4}),
         false, kDisplaySegment, 0xFFFE, previousWith(0, {3, 4})},
        {"data from below display memory run into it",
         image({1, 2, 3, 4}),
         false, 0xB000,        0x7FFE, previousWith(0, {3, 4})},
        {"segment 0 selected: nothing is written",
         image({1, 2, 3}),
         false, 0,                  0, previousWith(0, {})},
        {"stored address outside display memory: nothing is written",
         image({1, 2, 3}).storedAt(0xA000, 0),
         true,  0,                  0, previousWith(0, {})},
        {"data length 0: nothing is written",
         image({1, 2, 3}).lengthInHeader(0),
         false, kDisplaySegment,    0, previousWith(0, {})},
    };
    // clang-format on
    for (const PlacementCase& c : cases) {
        // A fresh console for each case keeps the load segment and memory of one case out of the
        // next.
        PictureConsole fixture;
        fixture.pictures.writeImage("PIC.OVL", c.file);
        fillMemory(fixture.console, 0xEE);
        if (c.storedAddress) {
            loadImage(fixture.console, "PIC.OVL", testing::kTestSite);
        } else {
            setLoadSegment(fixture.console, c.loadSegment);
            loadImageAt(fixture.console, "PIC.OVL", c.offset, testing::kTestSite);
        }
        const std::vector<std::uint8_t> memory = memoryOf(fixture.console);
        // Finds the place to name in the message, as a dump of 16384 bytes is hard to read. This
        // form of mismatch takes the second range to be as long as the first, so expected must
        // cover the whole memory.
        const auto firstDifference =
            std::mismatch(memory.begin(), memory.end(), c.expected.begin()).first - memory.begin();
        EXPECT_EQ(memory, c.expected)
            << c.what << ": first difference at offset " << firstDifference;
    }
}

TEST(ImageFiles, SetLoadSegmentStoresTheValueUnchecked) {
    testing::TestConsole fixture;
    for (std::uint16_t segment : {std::uint16_t{0xB800}, std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
        // Storing is all that happens here. A segment that misses display memory shows its effect
        // only at the load, as in the segment 0 case above, which writes nothing.
        setLoadSegment(fixture.console, segment);
        EXPECT_EQ(fixture.console.state.loadSegment, segment);
    }
}

TEST(ImageFiles, CutAfterTenThousandBytesRenewsEvenRowsOnlyThenInputPastEnd) {
    testing::PictureDirectory pictures;
    std::vector<std::uint8_t> data = filledPicture(0xFF);
    // The header still promises 16384 bytes, so the loader copies what is there and fails when it
    // asks for a block beyond the end. The first 8192 bytes are the even rows, which all arrive;
    // the other 1808 are 22 full odd rows of 80 bytes and 48 bytes of the next.
    data.resize(10000);
    pictures.writeImage("REDAVOZ.OVL", image(data).lengthInHeader(16384));

    TestRun run(
        [](Console& console, ProgramState&) -> Task<> {
            testing::enterGraphicsScreen(console);
            fillMemory(console, 0xAA);
            setLoadSegment(console, kDisplaySegment);
            loadImageAt(console, "REDAVOZ.OVL", 0, testing::kTestSite);
            co_return;
        },
        testing::pictureFilesIn(pictures.path()));
    const RunOutcome outcome = run.run();

    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    // rfind from position 0 is a prefix test; the address that follows is left open.
    EXPECT_EQ(outcome.report.rfind("Input past end at address ", 0), 0u) << outcome.report;
    const ConsoleState& state = run.session.screen();
    const auto byteAt = [&state](int x, int y) {
        return state.displayMemory[pixelByteOffset(x, y)];
    };
    // The report is written over the top rows; look below them.
    for (int y = 40; y < kScreenHeightPx; y += 2) {
        EXPECT_EQ(byteAt(0, y), 0xFF) << "even row " << y;
        EXPECT_EQ(byteAt(639, y), 0xFF) << "even row " << y;
    }
    // 10,000 data bytes reach into the odd bank up to offset 9,999 (row 45, x 383); the zero bytes
    // completing the last block follow; the odd rows below keep the previous picture.
    EXPECT_EQ(byteAt(639, 43), 0xFF);
    EXPECT_EQ(byteAt(383, 45), 0xFF);
    // x 384 is byte 384 / 8 = 48 of its row, at offset 8192 + 22 * 80 + 48 = 10000, the first byte
    // past the data.
    EXPECT_EQ(byteAt(384, 45), 0x00);
    // Header and data make 10007 bytes, which 79 blocks round up to 10112, so the zeros end at
    // data offset 10104. Row 47 starts at 10032: its bytes 0 to 72 are zeros and its last, at
    // 10111, is untouched. Being mixed, this row is checked only at its right end, and the loop
    // starts at 49.
    EXPECT_EQ(byteAt(639, 47), 0xAA);
    for (int y = 49; y < kScreenHeightPx; y += 2) {
        EXPECT_EQ(byteAt(0, y), 0xAA) << "odd row " << y;
    }
}

// A file layer that answers as a real one cannot be made to: a drive not ready, a read error.
class FailingPictureFiles : public PictureFiles {
  public:
    // Counts itself in its owner for as long as it exists, so openFiles tells whether the loader
    // has let go of it. The owner must outlive it.
    class File : public PictureFile {
      public:
        File(FailingPictureFiles& owner) : owner_(owner) { ++owner_.openFiles; }
        ~File() override { --owner_.openFiles; }
        long read(std::span<std::byte> buffer) override {
            // -1 reports a read error, as opposed to a short count at the end of a file. It comes
            // only once the allowance is used up, so a failure after 128 bytes still delivers a
            // whole first block.
            if (owner_.bytesBeforeFailure == 0) return -1;
            const std::size_t count = std::min(buffer.size(), owner_.bytesBeforeFailure);
            // 253 is accepted as the signature, so the load gets past that check. A two-byte
            // length made of it is 0xFDFD, or 65021, which forces the loader to ask for a second
            // block.
            std::memset(buffer.data(), 253, count);
            owner_.bytesBeforeFailure -= count;
            return static_cast<long>(count);
        }

      private:
        FailingPictureFiles& owner_;
    };

    OpenResult open(const std::string&) override {
        if (status != OpenStatus::opened) return {status, nullptr};
        return {OpenStatus::opened, std::make_unique<File>(*this)};
    }

    OpenStatus status = OpenStatus::opened;
    std::size_t bytesBeforeFailure = 0;
    int openFiles = 0;
};

struct ErrorCase {
    const char* what;
    std::function<void(testing::PictureDirectory&)> prepare;  // writes "PIC.OVL" or not
    // When false, the two fields after it have no effect, and the files that prepare wrote are
    // read from a real directory.
    bool useFailingFiles;
    OpenStatus failingStatus;
    std::size_t bytesBeforeFailure;
    const char* message;
    bool previousPictureKept;
};

TEST(ImageFiles, EachFailureReportsItsMessage) {
    // clang-format off
    const ErrorCase cases[] = {
        {"missing file", [](auto&) {},
         false, OpenStatus::opened,     0, "File not found",   true},
        {"signature 254",
         [](auto& dir) { dir.writeImage("PIC.OVL", image(filledPicture(0)).withSignature(254)); },
         false, OpenStatus::opened,     0, "Bad file mode",    true},
        {"empty file", [](auto& dir) { dir.writeBytes("PIC.OVL", std::vector<std::uint8_t>{}); },
         false, OpenStatus::opened,     0, "Bad file mode",    true},
        {"one byte short of the last block",
         [](auto& dir) {
             // 7 + 122 = 129 bytes need a second block, which the file does not have. The first
             // block has been copied by then, so the previous picture is not kept.
             dir.writeImage("PIC.OVL",
                            image(std::vector<std::uint8_t>(100, 0)).lengthInHeader(122));
         },
         false, OpenStatus::opened,     0, "Input past end",   false},
        {"a directory of that name", [](auto& dir) { dir.makeDirectory("PIC.OVL"); },
         false, OpenStatus::opened,     0, "Disk Media Error", true},
        {"drive not ready", [](auto&) {},
         true,  OpenStatus::notReady,   0, "Disk not Ready",   true},
        {"opening fails", [](auto&) {},
         true,  OpenStatus::failed,     0, "Disk Media Error", true},
        {"read error at once", [](auto&) {},
         true,  OpenStatus::opened,     0, "Disk Media Error", true},
        {"read error in the second block", [](auto&) {},
         true,  OpenStatus::opened,   128, "Disk Media Error", false},
    };
    // clang-format on
    for (const ErrorCase& c : cases) {
        testing::PictureDirectory dir;
        c.prepare(dir);
        DirectoryPictureFiles directoryFiles{{dir.path()}};
        FailingPictureFiles failingFiles;
        failingFiles.status = c.failingStatus;
        failingFiles.bytesBeforeFailure = c.bytesBeforeFailure;
        // Stays -1 if the witness does not run, which fails the check below. That check matters,
        // because an empty memoryAtFailure would count as "kept".
        int openFilesAtReport = -1;
        std::vector<std::uint8_t> memoryAtFailure;
        TestRun run(
            [&](Console& con, ProgramState&) -> Task<> {
                testing::enterGraphicsScreen(con);
                fillMemory(con, 0xEE);
                setLoadSegment(con, kDisplaySegment);
                // Records the state from its destructor, because the report is later written over
                // the top rows and would hide whether the loader had changed them. It has to be
                // declared before the load, so that it exists when the load throws.
                struct Witness {
                    Console& con;
                    FailingPictureFiles& files;
                    int& openFiles;
                    std::vector<std::uint8_t>& memory;
                    // Runs while the failure unwinds, after the loader's own locals are gone.
                    ~Witness() {
                        openFiles = files.openFiles;
                        memory = memoryOf(con);
                    }
                } witness{con, failingFiles, openFilesAtReport, memoryAtFailure};
                loadImageAt(con, "PIC.OVL", 0, testing::kTestSite);
                co_return;
            },
            testing::borrowed(c.useFailingFiles ? static_cast<PictureFiles&>(failingFiles)
                                                : directoryFiles));
        const RunOutcome outcome = run.run();

        EXPECT_EQ(outcome.kind, EndKind::runTimeError) << c.what;
        EXPECT_EQ(testing::exitStatusOf(outcome), 1) << c.what;
        EXPECT_EQ(outcome.report.rfind(std::string(c.message) + " at address ", 0), 0u)
            << c.what << ": " << outcome.report;
        EXPECT_EQ(openFilesAtReport, 0) << c.what << ": the file must be closed before the report";
        // The failing cases load only bytes 0 or 253, so a single copied byte is enough to differ
        // from 0xEE.
        const bool kept = std::all_of(memoryAtFailure.begin(), memoryAtFailure.end(),
                                      [](std::uint8_t b) { return b == 0xEE; });
        EXPECT_EQ(kept, c.previousPictureKept) << c.what;
    }
}

TEST(ImageFiles, SignatureByteIsCheckedBeforeAnythingIsCopied) {
    PictureConsole fixture;
    const std::vector<std::uint8_t> previous = patternPicture();
    fixture.pictures.writeImage("A.OVL", image(previous));
    fixture.pictures.writeImage("B.OVL", image(filledPicture(0)).withSignature(254));
    setLoadSegment(fixture.console, kDisplaySegment);
    loadImageAt(fixture.console, "A.OVL", 0, testing::kTestSite);
    // Called outside a run, the loader's error reaches the test as an exception and its code can
    // be checked instead of the report.
    try {
        loadImageAt(fixture.console, "B.OVL", 0, testing::kTestSite);
        // Reached only if nothing was thrown; without it a load that succeeds would skip the
        // handler and leave the error unchecked.
        ADD_FAILURE() << "signature 254 loaded";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code, ErrorCode::BadFileMode);
    }
    EXPECT_EQ(memoryOf(fixture.console), previous);
}

}  // namespace
}  // namespace dishaim
