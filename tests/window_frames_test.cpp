// When a live display (the window, the terminal) draws and how long it may sleep: it shows the
// screen at the program's waits once the idle passes have settled, with the map's ring blinking
// where the cursor is, and sleeps until blinking next changes the picture, or until an event when
// nothing blinks.
#include "platform/window/window_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/graphics.h"
#include "console/key_codes.h"
#include "console/line_editor.h"
#include "console/screen_render.h"
#include "console/text_output.h"
#include "location/map_navigation.h"
#include "platform/display/screen_picture.h"
#include "platform/run/drive_policy.h"
#include "support/picture_fixtures.h"
#include "support/screen_rows.h"
#include "support/test_call_site.h"

namespace dishaim {
namespace {

using testing::filledPicture;
using testing::image;
using testing::StepAfterStartUp;

// Advances as an interactive front-end does (the drive policy): on at once while the idle passes
// still change the screen. Gives the wait the front-end shows and sleeps at, whether the session
// had settled there, and how many advances it took.
struct Shown {
    Wait wait;
    bool settled = false;
    int advances = 0;
};

Shown advanceToShownWait(Session& session) {
    Shown shown;
    NextMove next = NextMove::advance;
    do {
        shown.wait = session.advance();
        shown.settled = session.settled();
        ++shown.advances;
        next = nextMove(shown.wait, shown.settled, {session.queuedInputs(), false},
                        HostKind::interactive);
    } while (next == NextMove::advance && shown.advances < 100);
    return shown;
}

// The pixels where two pictures of the screen differ.
std::vector<std::pair<int, int>> differences(const ConsoleState& screen, BlinkPhases a,
                                             BlinkPhases b) {
    std::vector<std::uint32_t> first(kRenderPixels);
    std::vector<std::uint32_t> second(kRenderPixels);
    composePicture(screen, a, first);
    composePicture(screen, b, second);
    std::vector<std::pair<int, int>> differing;
    for (int y = 0; y < kScreenHeightPx; ++y) {
        for (int x = 0; x < kScreenWidthPx; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kScreenWidthPx + x;
            if (first[at] != second[at]) differing.emplace_back(x, y);
        }
    }
    return differing;
}

// The eight pixels of the 3x3 ring with its top-left corner at (x, y).
std::vector<std::pair<int, int>> ringAt(int x, int y) {
    std::vector<std::pair<int, int>> ring;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row != 1 || column != 1) ring.emplace_back(x + column, y + row);
        }
    }
    return ring;
}

constexpr BlinkPhases kSpriteOn = {true, true, true};
constexpr BlinkPhases kSpriteOff = {true, true, false};

// The map on a blank map picture, after the start pictures, their keys typed ahead.
struct MapAfterStartUp : StepAfterStartUp {
    MapAfterStartUp()
        : StepAfterStartUp([](Console& console, ProgramState& state) -> Task<> {
              co_await navigateMap(console, state.cursor, state.sprites);
          }) {
        pictures.writeImage("USA.OVL", image(std::vector<std::uint8_t>(16384, 0)));
        run.typeAhead();
    }
};

TEST(WindowFrames, TheMapShowsItsRingBlinkingWhereTheCursorIsAndFollowsEachKey) {
    MapAfterStartUp started;
    Session& session = started.run.session;

    struct Step {
        const char* what;
        std::optional<KeyPress> key;
        int ringX, ringY;  // the ring's top-left corner: two right of and two above the cursor
        const char* longitude;
    };
    // clang-format off
    const Step steps[] = {
        {"the map's start", std::nullopt,                     333, 28, "100.00"},
        {"one step right",  KeyPress{0, pc_keys::kScanRight}, 334, 28, " 99.86"},
        {"ten down",        KeyPress{'2', 0},                 334, 38, " 99.86"},
        {"one left",        KeyPress{0, pc_keys::kScanLeft},  333, 38, "100.00"},
    };
    // clang-format on
    for (const Step& step : steps) {
        if (step.key) session.pushKey(*step.key);
        const Shown shown = advanceToShownWait(session);
        ASSERT_EQ(shown.wait.kind, WaitKind::keyAtProgramPoll) << step.what;
        EXPECT_TRUE(shown.settled) << step.what;
        // The key's pass, the idle pass that prints the readouts, the pass that changes nothing.
        EXPECT_LE(shown.advances, 3) << step.what << ": the front-end does not spin";
        const ConsoleState& screen = session.screen();
        EXPECT_EQ(testing::screenRow(screen, 2), std::string(14, ' ') + step.longitude)
            << step.what;
        // The ring is not in display memory; the picture shows it in the sprite's on phase.
        ASSERT_TRUE(screen.passSprite.has_value()) << step.what;
        EXPECT_EQ(differences(screen, kSpriteOn, kSpriteOff), ringAt(step.ringX, step.ringY))
            << step.what;
        EXPECT_EQ(msUntilBlinkChange(screen, 0), 333) << step.what;
        EXPECT_EQ(msUntilBlinkChange(screen, 400), 100) << step.what;
    }
}

// The picture of `screen` in `phases`.
std::vector<std::uint32_t> pictureOf(const ConsoleState& screen, BlinkPhases phases) {
    std::vector<std::uint32_t> picture(kRenderPixels);
    composePicture(screen, phases, picture);
    return picture;
}

// The rectangle around the pixels where two pictures differ; none when they are the same.
std::optional<FrameRegion> boundsOfDifferences(const std::vector<std::uint32_t>& a,
                                               const std::vector<std::uint32_t>& b) {
    std::optional<FrameRegion> bounds;
    for (int y = 0; y < kScreenHeightPx; ++y) {
        for (int x = 0; x < kScreenWidthPx; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kScreenWidthPx + x;
            if (a[at] == b[at]) continue;
            if (!bounds) bounds = FrameRegion{x, y, x + 1, y + 1};
            bounds = FrameRegion{std::min(bounds->left, x), std::min(bounds->top, y),
                                 std::max(bounds->right, x + 1), std::max(bounds->bottom, y + 1)};
        }
    }
    return bounds;
}

TEST(WindowFrames, EachFrameSendsOnlyTheRegionThatChangedOfThePictureTheScreenShows) {
    MapAfterStartUp started;
    Session& session = started.run.session;
    advanceToShownWait(session);
    const ConsoleState& screen = session.screen();
    WindowFrames frames;

    // The first frame is sent whole; the same again sends nothing.
    EXPECT_EQ(frames.next(screen, kSpriteOn), (FrameRegion{0, 0, kScreenWidthPx, kScreenHeightPx}));
    EXPECT_EQ(frames.picture(), pictureOf(screen, kSpriteOn));
    EXPECT_EQ(frames.next(screen, kSpriteOn), std::nullopt);

    // A blink of the ring sends the ring's 3x3 square, each way.
    for (const BlinkPhases phases : {kSpriteOff, kSpriteOn}) {
        EXPECT_EQ(frames.next(screen, phases), (FrameRegion{333, 28, 336, 31}));
        EXPECT_EQ(frames.picture(), pictureOf(screen, phases));
    }

    // A key: the region around every pixel that changed (the ring's old and new place, the
    // longitude's readout), and no more.
    const std::vector<std::uint32_t> before = frames.picture();
    session.pushKey({0, pc_keys::kScanRight});
    advanceToShownWait(session);
    const std::optional<FrameRegion> changed = frames.next(screen, kSpriteOn);
    EXPECT_EQ(frames.picture(), pictureOf(screen, kSpriteOn));
    EXPECT_EQ(changed, boundsOfDifferences(before, frames.picture()));
    ASSERT_TRUE(changed.has_value());
    EXPECT_LT((changed->right - changed->left) * (changed->bottom - changed->top),
              kRenderPixels / 2);
}

TEST(WindowFrames, APictureWaitShowsTheWholePictureAndThenRests) {
    testing::PictureDirectory pictures;
    pictures.writeImage("REDAVOZ.OVL", image(filledPicture(0x5A)));
    testing::TestRun run(
        [](Console& console, ProgramState& state) -> Task<> {
            co_await startUp(console, state.sprites);
        },
        testing::pictureFilesIn(pictures.path()));
    const Shown shown = advanceToShownWait(run.session);
    ASSERT_EQ(shown.wait.kind, WaitKind::keyAtProgramPoll);
    const ConsoleState& screen = run.session.screen();
    for (std::uint8_t byte : screen.displayMemory) ASSERT_EQ(byte, 0x5A);
    // Nothing blinks: the display sleeps until an event comes.
    EXPECT_FALSE(screen.passSprite.has_value());
    EXPECT_EQ(msUntilBlinkChange(screen, 0), std::nullopt);
    EXPECT_EQ(msUntilBlinkChange(screen, 12345), std::nullopt);
}

TEST(WindowFrames, TheLineEditorShowsEachKeyWithItsCursorAtTheNextWait) {
    for (const bool graphics : {false, true}) {
        testing::TestRun run([graphics](Console& console, ProgramState&) -> Task<> {
            if (graphics) testing::enterGraphicsScreen(console);
            writeText(console, "? ");
            co_await editLine(console);
        });
        Session& session = run.session;
        const std::string typed = "abc";
        for (std::size_t i = 0; i <= typed.size(); ++i) {
            if (i > 0) session.pushKey({static_cast<std::uint8_t>(typed[i - 1]), 0});
            const Wait wait = session.advance();
            ASSERT_EQ(wait.kind, WaitKind::keyAtLineEditor) << i;
            const ConsoleState& screen = session.screen();
            // The row as the screen shows it: its trailing blank is not told apart.
            const std::string shownLine = i == 0 ? "?" : "? " + typed.substr(0, i);
            EXPECT_EQ(screen.cursorColumn, 3 + static_cast<int>(i)) << i;
            if (graphics) {
                // The cursor is a block drawn into the cell after the line: it does not blink.
                EXPECT_EQ(testing::screenRow(screen, 1).rfind(shownLine, 0), 0u) << i;
                for (int y = 0; y < 8; ++y) {
                    EXPECT_EQ(
                        screen.displayMemory[pixelByteOffset(8 * (2 + static_cast<int>(i)), y)],
                        0xFF)
                        << i << " pixel row " << y;
                }
                EXPECT_FALSE(screen.hardwareCursorVisible) << i;
                EXPECT_EQ(msUntilBlinkChange(screen, 50), std::nullopt) << i;
            } else {
                EXPECT_EQ(testing::screenRow(screen, 1), shownLine) << i;
                EXPECT_TRUE(screen.hardwareCursorVisible) << i;
                EXPECT_EQ(msUntilBlinkChange(screen, 50), 83) << i;
                EXPECT_EQ(msUntilBlinkChange(screen, 133), 133) << i;
            }
        }
    }
}

TEST(WindowFrames, WaitingSleepsUntilBlinkingNextChangesThePicture) {
    const auto textScreen = [](bool cursor, bool blinkingCell) {
        ConsoleState state;
        state.hardwareCursorVisible = cursor;
        if (blinkingCell) state.cells[0][0] = {'A', 0x87};
        return state;
    };
    ConsoleState map;
    map.displayMode = DisplayMode::graphics;
    map.passSprite = XorSprite{};
    ConsoleState graphicsWithoutRing;
    graphicsWithoutRing.displayMode = DisplayMode::graphics;
    // clang-format off
    graphicsWithoutRing.hardwareCursorVisible = true;  // no cursor is drawn in the graphics mode
    const struct {
        const char* what;
        ConsoleState screen;
        std::int64_t atMs;
        std::optional<std::int64_t> sleepMs;
    } cases[] = {
        {"nothing blinks",               textScreen(false, false),   0, std::nullopt},
        {"the cursor, at the start",     textScreen(true, false),    0, 133},
        {"the cursor, in its off phase", textScreen(true, false),  200, 66},
        {"a blinking character",         textScreen(false, true),  300, 234},
        {"both: the sooner",             textScreen(true, true),   260, 6},
        {"the ring, on",                 map,                      100, 233},
        {"the ring, just off",           map,                      333, 167},
        {"the ring, about to come on",   map,                      999, 1},
        {"graphics without a ring",      graphicsWithoutRing,        0, std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(msUntilBlinkChange(c.screen, c.atMs), c.sleepMs) << c.what;
    }
    // The ring is on for the first two thirds of every half second.
    for (const auto& [atMs, on] : std::vector<std::pair<std::int64_t, bool>>{
             {0, true}, {332, true}, {333, false}, {499, false}, {500, true}, {833, false}}) {
        EXPECT_EQ(blinkPhasesAt(atMs).spriteOn, on) << atMs << " ms";
    }
}

}  // namespace
}  // namespace dishaim
