/*
 * Drives startUp and closeDown on their own, with small made-up pictures in a temporary directory
 * in place of the real ones. Each picture is filled with one distinct byte, so reading a few bytes
 * of display memory tells which picture was drawn last at that spot. Scripted keys and idle passes
 * decide how many polls each picture stays up, and callbacks sample the screen while the run goes
 * on. The tests cover the sprites, the picture order, a missing file and the orderly end.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/graphics.h"
#include "console/key_codes.h"
#include "console/screen_text.h"
#include "support/picture_fixtures.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::filledPicture;
using testing::image;
using testing::PictureDirectory;
using testing::pictureFilesIn;
using testing::TestRun;

// Each picture marks the first byte of display memory with its own value; only the title covers
// the whole screen, so what the others leave shows whether anything was cleared between them.
constexpr std::uint8_t kTitleMark = 0x11;
constexpr std::uint8_t kFirstInstructionsMark = 0x22;
constexpr std::uint8_t kSecondInstructionsMark = 0x33;
constexpr std::uint8_t kClosingMark = 0x44;
constexpr std::uint8_t kLogoMark = 0x55;

// The sizes shrink from picture to picture, so all three stay visible after the last load: bytes 0
// to 49 hold the second instructions, 50 to 99 the first, and the rest the title.
void writeStartPictures(const PictureDirectory& pictures) {
    pictures.writeImage("REDAVOZ.OVL", image(filledPicture(kTitleMark)));
    pictures.writeImage("VUZERI1.OVL",
                        image(std::vector<std::uint8_t>(100, kFirstInstructionsMark)));
    pictures.writeImage("DIZUDO2.OVL",
                        image(std::vector<std::uint8_t>(50, kSecondInstructionsMark)));
}

// The logo needs to cover only the start of the screen, since the test samples byte 0.
void writeClosingPictures(const PictureDirectory& pictures) {
    pictures.writeImage("END.OVL", image(filledPicture(kClosingMark)));
    pictures.writeImage("VEKLOGO.OVL", image(std::vector<std::uint8_t>(100, kLogoMark)));
}

// std::span has no equality operator, so the bytes are copied into a vector that EXPECT_EQ can
// compare and print.
std::vector<std::uint8_t> storeOf(std::span<const std::uint8_t> store) {
    return {store.begin(), store.end()};
}

// Adapts startUp to the body a TestRun takes. When it returns, the run ends in order.
Task<> runStartUp(Console& console, ProgramState& state) {
    co_await startUp(console, state.sprites);
}

TEST(StartUp, MakesTheTwoSpritesByteForByte) {
    PictureDirectory pictures;
    writeStartPictures(pictures);
    TestRun run(runStartUp, pictureFilesIn(pictures.path()));
    run.type("abc");
    const RunOutcome outcome = run.run();
    ASSERT_EQ(outcome.kind, EndKind::orderly) << outcome.report;
    // The sprites are the program's own: only the program's state holds them.
    const Sprites& sprites = run.session.state().sprites;

    // The expected store is zero-filled to its full size before its first bytes are set, so the
    // comparison also checks the length and that everything after them is zero.
    std::vector<std::uint8_t> cursor(kCursorSpriteBytes, 0);
    const std::vector<std::uint8_t> cursorStart = {3, 0, 3, 0, 0xE0, 0xA0, 0xE0};
    std::copy(cursorStart.begin(), cursorStart.end(), cursor.begin());
    EXPECT_EQ(storeOf(sprites.cursorSprite), cursor);

    std::vector<std::uint8_t> zoom(kZoomPixelSpriteBytes, 0);
    const std::vector<std::uint8_t> zoomStart = {17, 0, 6,    0, 0xFC, 0,    0, 0xFC, 0,    0, 0xFC,
                                                 0,  0, 0xFC, 0, 0,    0xFC, 0, 0,    0xFC, 0, 0};
    std::copy(zoomStart.begin(), zoomStart.end(), zoom.begin());
    EXPECT_EQ(storeOf(sprites.zoomPixelSprite), zoom);
}

// The screen is sampled at every poll, so the list of marks gives both the order of the pictures
// and how many polls each one lasted.
TEST(StartUp, ShowsEachStartPictureUntilAKey) {
    struct Case {
        const char* what;
        std::function<void(TestRun&)> keys;
        std::vector<std::uint8_t> shownAtPolls;  // the picture on the screen at each poll
    };
    // clang-format off
    const Case cases[] = {
        {"keys typed ahead: one each",
         [](auto& p) { p.type("abc"); },
         {kTitleMark, kFirstInstructionsMark, kSecondInstructionsMark}},
        {"waits while no key comes; an extended key ends a wait",
         [](auto& p) {
             // Two idle passes and the Up key make three polls on the title, x makes one on the
             // first instructions, and an idle pass with F1 makes two on the second: six marks in
             // all.
             p.idle(2);
             p.typeExtended(pc_keys::kScanUp);
             p.type("x");
             p.idle();
             p.typeExtended(pc_keys::kScanF1);
         },
         {kTitleMark, kTitleMark, kTitleMark, kFirstInstructionsMark, kSecondInstructionsMark,
          kSecondInstructionsMark}},
    };
    // clang-format on
    for (const Case& c : cases) {
        PictureDirectory pictures;
        writeStartPictures(pictures);
        TestRun run(runStartUp, pictureFilesIn(pictures.path()));
        c.keys(run);
        std::vector<std::uint8_t> shown;
        const RunOutcome outcome =
            run.runPollByPoll([&shown](const ConsoleState& screen, WaitKind) {
                // Byte 0 is enough, because every picture overwrites it with its own mark.
                shown.push_back(screen.displayMemory[0]);
            });

        EXPECT_EQ(outcome.kind, EndKind::orderly) << c.what;
        EXPECT_EQ(shown, c.shownAtPolls) << c.what;
        EXPECT_TRUE(run.pollInputs.empty()) << c.what << ": every key is taken";
        const ConsoleState& screen = run.session.screen();
        EXPECT_EQ(screen.displayMode, DisplayMode::graphics) << c.what;
        EXPECT_EQ(screen.loadSegment, kDisplaySegment) << c.what;
        // Nothing is cleared between the pictures: each covers only what its data cover.
        EXPECT_EQ(screen.displayMemory[49], kSecondInstructionsMark) << c.what;
        // The indexes sit on the edges: 49 is the last byte of the 50-byte picture, 50 the first
        // it leaves alone, and 100 the first beyond the 100-byte one.
        EXPECT_EQ(screen.displayMemory[50], kFirstInstructionsMark) << c.what;
        EXPECT_EQ(screen.displayMemory[100], kTitleMark) << c.what;
        EXPECT_EQ(screen.displayMemory[16383], kTitleMark) << c.what;
    }
}

// A picture is loaded only when its turn comes, so the number of keys taken shows how far startUp
// got: with VUZERI1.OVL missing, the title has already used one key.
TEST(StartUp, MissingPictureStopsWithTheReportOnTheGraphicsScreen) {
    struct Case {
        const char* missing;
        int pollsBefore;
    };
    // clang-format off
    const Case cases[] = {
        {"REDAVOZ.OVL", 0},
        {"VUZERI1.OVL", 1},
        {"DIZUDO2.OVL", 2}
    };
    // clang-format on
    for (const Case& c : cases) {
        PictureDirectory pictures;
        writeStartPictures(pictures);
        // All three are written first and one is then removed, so exactly one file is missing in
        // each case.
        std::filesystem::remove(std::filesystem::path(pictures.path()) / c.missing);
        TestRun run(runStartUp, pictureFilesIn(pictures.path()));
        run.type("abc");
        const RunOutcome outcome = run.run();

        EXPECT_EQ(outcome.kind, EndKind::runTimeError) << c.missing;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the address open.
        EXPECT_EQ(outcome.report.rfind("File not found at address ", 0), 0u)
            << c.missing << ": " << outcome.report;
        // Each poll before the failure took one of the keys typed ahead.
        EXPECT_EQ(run.session.console().keys.taken(), static_cast<std::size_t>(c.pollsBefore))
            << c.missing;
        const ConsoleState& screen = run.session.screen();
        EXPECT_EQ(screen.displayMode, DisplayMode::graphics) << c.missing;
        // In the later cases the title's pixels already fill the screen, so the report is compared
        // as screen text only when the title itself is missing.
        if (c.pollsBefore == 0) {
            // On the cleared screen the report stands on row 2, readable as text.
            EXPECT_EQ(screenTextRows(screen)[1], outcome.report) << c.missing;
        }
    }
}

// The closing picture is seen through the poll callback and the logo through the pause hook,
// because no poll happens while the logo is up.
TEST(CloseDown, ClosingPictureUntilAKeyThenTheLogoForThePauseThenTheOrderlyEnd) {
    struct Case {
        const char* what;
        std::function<void(TestRun&)> keys;
        int polls;
    };
    // clang-format off
    const Case cases[] = {
        {"an ordinary key", [](auto& p) { p.type("n"); },
         1},
        {"an extended key after a wait",
         [](auto& p) {
             // Three idle passes and the key that ends the wait make four polls.
             p.idle(3);
             p.typeExtended(pc_keys::kScanDown);
         },
         4},
    };
    // clang-format on
    for (const Case& c : cases) {
        PictureDirectory pictures;
        writeClosingPictures(pictures);
        TestRun run(
            [](Console& con, ProgramState& state) -> Task<> {
                // As after the results: the text mode on, segment 0 selected by the map.
                EXPECT_EQ(con.state.displayMode, DisplayMode::text);
                // The marks checked below show that the pictures still reach display memory from
                // this starting segment.
                con.state.loadSegment = 0;
                co_await closeDown(con, state.cursor);
            },
            pictureFilesIn(pictures.path()));
        c.keys(run);
        std::vector<std::uint8_t> shownAtPolls;
        // Both starting values differ from the expected ones, so the checks fail if the pause hook
        // never runs.
        std::uint8_t shownInPause = 0;
        bool graphicsInPause = false;
        // The logo has to be sampled here: by the time the run returns, the orderly end has
        // already switched back to text mode. The hook must be set before the run starts.
        run.onClosingPause = [&](const ConsoleState& screen) {
            shownInPause = screen.displayMemory[0];
            graphicsInPause = screen.displayMode == DisplayMode::graphics;
        };
        const RunOutcome outcome = run.runPollByPoll([&](const ConsoleState& screen, WaitKind) {
            shownAtPolls.push_back(screen.displayMemory[0]);
        });

        EXPECT_EQ(outcome.kind, EndKind::orderly) << c.what;
        EXPECT_EQ(testing::exitStatusOf(outcome), 0) << c.what;
        EXPECT_EQ(static_cast<int>(shownAtPolls.size()), c.polls)
            << c.what << ": the logo is not waited for";
        // The expected list repeats the closing mark once per poll, so a logo drawn before the key
        // came would show up as a different byte.
        EXPECT_EQ(shownAtPolls, std::vector<std::uint8_t>(c.polls, kClosingMark)) << c.what;
        EXPECT_EQ(run.closingPauses, 1) << c.what;
        EXPECT_EQ(shownInPause, kLogoMark) << c.what;
        EXPECT_TRUE(graphicsInPause) << c.what;
        // The pause counts in cursorX, which stays readable in the program's state after the run
        // has ended.
        EXPECT_EQ(run.session.program().cursor().cursorX, 4001.0f)
            << c.what << ": the counted pause ran to its end";
        // The orderly end returns to the start-up text mode with an empty screen.
        EXPECT_EQ(run.session.screen().displayMode, DisplayMode::text) << c.what;
    }
}

}  // namespace
}  // namespace dishaim
