/*
 * Checks pixel addressing, box drawing, sprite capture, exclusive-or sprite drawing and pixel
 * reading at the level of single pixels and bytes. Tests that need the graphics mode build a fresh
 * GraphicsConsole, so the cases of a table share no screen. They prepare the screen with drawBox
 * or setPixelAt, run one operation and compare the display memory, the captured bytes or the
 * returned value with a hand-worked result. Refusals pass through errorOf, which turns a thrown
 * RunTimeError into a code that can sit in a table beside the successes.
 */
#include "console/graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "console/errors.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::TestConsole;

// A console switched to the 640x200 mode with a cleared screen, without going through the text
// output's mode switch.
struct GraphicsConsole : TestConsole {
    // The mode has to be set before any drawing call: the operations tested here refuse to work in
    // the text mode a TestConsole starts in.
    GraphicsConsole() {
        console.state.displayMode = DisplayMode::graphics;
        console.state.adapterMode = 6;
    }
    bool at(int x, int y) const { return pixelAt(console.state, x, y); }
    // Counts over the whole screen, so a pixel lit far from the expected shape is noticed too.
    int litCount() const {
        int count = 0;
        for (int y = 0; y < kScreenHeightPx; ++y) {
            for (int x = 0; x < kScreenWidthPx; ++x) count += at(x, y) ? 1 : 0;
        }
        return count;
    }
};

// Catches only RunTimeError; another exception type leaves the helper and fails the test. A table
// row that expects InternalError therefore expects the operation to complete without throwing.
ErrorCode errorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const RunTimeError& error) {
        return error.code;
    }
    return ErrorCode::InternalError;  // stands for "no error"
}

// Even rows start at offset 0 and odd rows at 8192, 80 bytes to a row, with the leftmost pixel of
// a byte in its high bit. For (323, 57), row 57 is the 28th of the odd rows counting from 0, and
// 323 / 8 is 40 with remainder 3, which gives 8192 + 2240 + 40 = 10472 and the mask 0x80 >> 3 =
// 0x10.
TEST(Graphics, PixelAddressesFollowTheInterleavedLayout) {
    struct Case {
        int x, y, offset;
        std::uint8_t mask;
    };
    // clang-format off
    const Case cases[] = {
        {  0,   0,                   0, 0x80},
        {  7,   0,                   0, 0x01},
        {  8,   0,                   1, 0x80},
        {  0,   1,                8192, 0x80},
        {  0,   2,                  80, 0x80},
        {639, 198,                7999, 0x01},
        {639, 199,               16191, 0x01},
        {323,  57, 8192 + 80 * 28 + 40, 0x10},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(pixelByteOffset(c.x, c.y), c.offset) << c.x << "," << c.y;
        EXPECT_EQ(pixelBitMask(c.x), c.mask) << c.x << "," << c.y;
    }
}

TEST(Graphics, BoxesOutlineOrFillClampedInAnyCornerOrder) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        bool filled;
        int left, top, right, bottom;
    };
    // clang-format off
    const Case cases[] = {
        {"outline 3x3",                         0,     0,    2,    2, false,   0,   0,   2,   2},
        {"outline corners reversed",            2,     2,    0,    0, false,   0,   0,   2,   2},
        {"filled 6x6",                          0,     0,    5,    5, true,    0,   0,   5,   5},
        {"filled, corners crossed",             5,     0,    0,    5, true,    0,   0,   5,   5},
        {"outline clamped onto the screen",   -50,    -3,  900,  450, false,   0,   0, 639, 199},
        {"filled clamped",                    630,   190,  700,  300, true,  630, 190, 639, 199},
        {"halves round away from zero",      1.5f,  0.5f, 3.5f, 2.5f, true,    2,   1,   4,   3},
        {"negative halves round away from zero, then clamp",
                                            -0.5f, -2.5f, 0.4f, 1.4f, true,    0,   0,   0,   1},
    };
    // clang-format on
    for (const Case& c : cases) {
        GraphicsConsole g;
        drawBox(g.console, c.x1, c.y1, c.x2, c.y2, c.filled, testing::kTestSite);
        int expectedCount = 0;
        for (int y = 0; y < kScreenHeightPx; ++y) {
            for (int x = 0; x < kScreenWidthPx; ++x) {
                const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                // True along the full row or column through each side, even outside the box, so it
                // counts only together with `inside`.
                const bool onEdge = x == c.left || x == c.right || y == c.top || y == c.bottom;
                const bool expected = inside && (c.filled || onEdge);
                expectedCount += expected ? 1 : 0;
                if (g.at(x, y) != expected) {
                    ADD_FAILURE() << c.what << ": pixel " << x << "," << y;
                    // Ends the outer loop as well, so a wrong box reports one pixel rather than as
                    // many as 128000.
                    y = kScreenHeightPx;
                    break;
                }
            }
        }
        EXPECT_EQ(g.litCount(), expectedCount) << c.what;
    }
}

// The outline covers 36 pixels the filled 10x10 box has already lit. Inverting them would leave 64
// lit instead of 100.
TEST(Graphics, BoxSetsPixelsRatherThanInvertingThem) {
    GraphicsConsole g;
    drawBox(g.console, 0, 0, 9, 9, true, testing::kTestSite);
    drawBox(g.console, 0, 0, 9, 9, false, testing::kTestSite);
    EXPECT_EQ(g.litCount(), 100);
}

// A captured sprite is a four-byte header, width then height with the low byte first, followed by
// the rows from the top. Each row takes whole bytes, so 17 columns need 3 and the zoom block needs
// 4 + 6 * 3 = 22. In the ring, 0xE0 is three lit pixels and 0xA0 is lit, clear, lit.
TEST(Graphics, CapturesTheSpritesOfTheStartUp) {
    struct Case {
        const char* what;
        bool filled;
        // The box drawn runs from 0,0 to this value in both directions. The captured rectangle is
        // separate and may be wider: the zoom block takes in eleven clear columns to the right of
        // its box.
        float boxTo;
        float x1, y1, x2, y2;
        std::size_t storeBytes;
        std::vector<std::uint8_t> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"cursor ring",                   false, 2, 0, 0,  2, 2,  84,
         {3, 0, 3, 0, 0xE0, 0xA0, 0xE0}},
        {"cursor ring, corners reversed", false, 2, 2, 2,  0, 0,  84,
         {3, 0, 3, 0, 0xE0, 0xA0, 0xE0}},
        {"zoom block",                    true,  5, 0, 0, 16, 5, 404,
         {17, 0, 6, 0,
          0xFC, 0, 0, 0xFC, 0, 0, 0xFC, 0, 0, 0xFC, 0, 0, 0xFC, 0, 0, 0xFC, 0, 0}},
        {"store exactly the size needed", false, 2, 0, 0,  2, 2,   7,
         {3, 0, 3, 0, 0xE0, 0xA0, 0xE0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        GraphicsConsole g;
        drawBox(g.console, 0, 0, c.boxTo, c.boxTo, c.filled, testing::kTestSite);
        // The span passed on covers only storeBytes; the 8 extra bytes are a guard zone. The
        // non-zero fill makes a stray write of zero visible as well.
        std::vector<std::uint8_t> store(c.storeBytes + 8, 0x5A);
        captureSprite(g.console, c.x1, c.y1, c.x2, c.y2,
                      std::span<std::uint8_t>(store.data(), c.storeBytes), testing::kTestSite);
        EXPECT_EQ(std::vector<std::uint8_t>(store.begin(), store.begin() + c.expected.size()),
                  c.expected)
            << c.what;
        // The rest of the store, and anything beyond it, is left as it was.
        for (std::size_t i = c.expected.size(); i < store.size(); ++i) {
            EXPECT_EQ(store[i], 0x5A) << c.what << ": byte " << i;
        }
    }
}

// The box lights columns 0 to 30, so the screen holds 0xFF in the second byte of both rows. A
// sprite 9 wide owns just the top bit of that byte, and the other seven must come out clear: 0x80.
TEST(Graphics, CaptureClearsTheBitsBeyondTheWidth) {
    GraphicsConsole g;
    drawBox(g.console, 0, 0, 30, 1, true, testing::kTestSite);
    std::array<std::uint8_t, 16> store = {};
    captureSprite(g.console, 0, 0, 8, 1, store, testing::kTestSite);
    EXPECT_EQ(std::vector<std::uint8_t>(store.begin(), store.begin() + 8),
              (std::vector<std::uint8_t>{9, 0, 2, 0, 0xFF, 0x80, 0xFF, 0x80}));
}

// The 3x3 sprite needs 4 + 3 = 7 bytes and gets 6. The header alone would fit, so an untouched
// store shows that the size is checked before anything is written.
TEST(Graphics, CaptureWithoutRoomFailsAndLeavesTheStore) {
    GraphicsConsole g;
    drawBox(g.console, 0, 0, 2, 2, false, testing::kTestSite);
    std::array<std::uint8_t, 6> store;
    store.fill(0x5A);
    EXPECT_EQ(errorOf([&] { captureSprite(g.console, 0, 0, 2, 2, store, testing::kTestSite); }),
              ErrorCode::IllegalFunctionCall);
    for (std::uint8_t b : store) EXPECT_EQ(b, 0x5A);
    // A wide sprite: 4 + 6 rows of 3 bytes is 22, one more than 21.
    std::array<std::uint8_t, 21> small;
    small.fill(0x5A);
    EXPECT_EQ(errorOf([&] { captureSprite(g.console, 0, 0, 16, 5, small, testing::kTestSite); }),
              ErrorCode::IllegalFunctionCall);
    for (std::uint8_t b : small) EXPECT_EQ(b, 0x5A);
}

// The zoom block of the start-up: 17x6, the six left columns set.
std::vector<std::uint8_t> zoomSprite() {
    std::vector<std::uint8_t> store = {17, 0, 6, 0};
    for (int row = 0; row < 6; ++row) store.insert(store.end(), {0xFC, 0, 0});
    return store;
}

// A screen of stripes and dots, so that exclusive-or has something to work against.
bool busyPixel(int x, int y) {
    // The pattern repeats every 7 pixels across, with columns 0, 3 and 5 lit in row 0. As 7 does
    // not divide 8, neighbouring bytes differ, and a sprite applied to the wrong byte shows up.
    return (x * 3 + y * 5) % 7 < 3;
}

void drawBusyScreen(GraphicsConsole& g) {
    for (int y = 0; y < kScreenHeightPx; ++y) {
        for (int x = 0; x < kScreenWidthPx; ++x) setPixelAt(g.console.state, x, y, busyPixel(x, y));
    }
}

TEST(Graphics, XorTwiceRestoresTheScreen) {
    GraphicsConsole g;
    drawBusyScreen(g);
    // A copy of the whole memory, so the comparison at the end also covers what lies outside the
    // window examined pixel by pixel.
    const auto before = g.console.state.displayMemory;
    const std::vector<std::uint8_t> sprite = zoomSprite();
    // Column 301 is bit 5 of its byte, so the six lit columns straddle two bytes, and row 97 makes
    // the sprite start on an odd row.
    drawSpriteXor(g.console, 301, 97, sprite, testing::kTestSite);
    // Only the 6x6 block is inverted; the eleven clear columns change nothing.
    for (int y = 90; y < 110; ++y) {
        for (int x = 290; x < 330; ++x) {
            const bool inBlock = x >= 301 && x <= 306 && y >= 97 && y <= 102;
            EXPECT_EQ(g.at(x, y), busyPixel(x, y) != inBlock) << x << "," << y;
        }
    }
    drawSpriteXor(g.console, 301, 97, sprite, testing::kTestSite);
    EXPECT_EQ(g.console.state.displayMemory, before);
}

// The first block lights columns 0 to 5 and the second inverts 5 to 10, so column 5 is inverted
// twice and ends clear. Columns 11 and 12 fall under clear sprite columns and stay dark.
TEST(Graphics, OverlappingXorBlocksClearTheSharedColumn) {
    GraphicsConsole g;
    const std::vector<std::uint8_t> sprite = zoomSprite();
    drawSpriteXor(g.console, 0, 0, sprite, testing::kTestSite);
    drawSpriteXor(g.console, 5, 0, sprite, testing::kTestSite);
    for (int x = 0; x <= 12; ++x) {
        const bool expected = x <= 10 && x != 5;
        EXPECT_EQ(g.at(x, 3), expected) << "x " << x;
    }
}

// Unlike a box, a sprite is refused rather than clamped, and its clear columns count towards its
// size. At 17x6 the last position that fits is 639 - 16 = 623 across and 199 - 5 = 194 down.
// Rounding comes first, so 194.4 fits and 194.5 becomes 195 and does not.
TEST(Graphics, SpriteMustLieWhollyOnTheScreen) {
    struct Case {
        float x, y;
        bool allowed;
    };
    // clang-format off
    const Case cases[] = {
        {620,    190, true},
        {623,    194, true},
        {624,      0, false},
        {  0,    195, false},
        {620, 194.4f, true},
        {620, 194.5f, false},
        { -1,      0, false},
        {  0,     -1, false},
    };
    // clang-format on
    const std::vector<std::uint8_t> sprite = zoomSprite();
    for (const Case& c : cases) {
        GraphicsConsole g;
        drawBusyScreen(g);
        const auto before = g.console.state.displayMemory;
        const ErrorCode code =
            errorOf([&] { drawSpriteXor(g.console, c.x, c.y, sprite, testing::kTestSite); });
        if (c.allowed) {
            EXPECT_EQ(code, ErrorCode::InternalError) << c.x << "," << c.y;
            EXPECT_NE(g.console.state.displayMemory, before) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(code, ErrorCode::IllegalFunctionCall) << c.x << "," << c.y;
            // A refused sprite must not leave a partly drawn block behind.
            EXPECT_EQ(g.console.state.displayMemory, before) << c.x << "," << c.y;
        }
    }
}

// A position off the screen is an answer, -1, and not an error, as long as the rounded coordinate
// fits in 16 bits. The lit pixel at column 3 tells 2.5 rounded to 3 from 2.5 cut to 2.
TEST(Graphics, ReadPixelGivesMinusOneOffTheScreen) {
    GraphicsConsole g;
    setPixelAt(g.console.state, 639, 199, true);
    setPixelAt(g.console.state, 3, 0, true);
    setPixelAt(g.console.state, 0, 0, false);
    struct Case {
        float x, y;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {   640,      0, -1},
        {     0,     -1, -1},
        {   639,    199,  1},
        {   638,    199,  0},
        {     0,    200, -1},
        {  2.5f,      0,  1},  // rounds to 3
        {  3.4f,   0.4f,  1},  // rounds to 3, 0
        { -0.5f,      0, -1},  // rounds to -1, off the screen
        { -0.4f,      0,  0},  // rounds to 0
        {639.4f, 199.4f,  1},
        { 32767,      0, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(readPixel(g.console, c.x, c.y, testing::kTestSite), c.expected)
            << c.x << "," << c.y;
    }
}

// The signed 16-bit range is tested after rounding: 32767.5 becomes 32768 and overflows, while
// -32768.4 becomes -32768 and is accepted. This test comes before those against the screen, so a
// sprite at 1e9 reports Overflow and not IllegalFunctionCall.
TEST(Graphics, CoordinatesBeyondSixteenBitsOverflow) {
    const std::vector<std::uint8_t> sprite = zoomSprite();
    struct Case {
        const char* what;
        std::function<void(Console&)> operation;
        ErrorCode expected;
    };
    // clang-format off
    const Case cases[] = {
        {"read at 32767.5", [](Console& c) { readPixel(c, 32767.5f, 0, testing::kTestSite); },
         ErrorCode::Overflow},
        {"read at -32768.5", [](Console& c) { readPixel(c, 0, -32768.5f, testing::kTestSite); },
         ErrorCode::Overflow},
        {"read at -32768.4", [](Console& c) { readPixel(c, -32768.4f, 0, testing::kTestSite); },
         ErrorCode::InternalError},
        {"box to 40000", [](Console& c) { drawBox(c, 0, 0, 40000, 5, true, testing::kTestSite); },
         ErrorCode::Overflow},
        {"box to -32768", [](Console& c) { drawBox(c, 0, 0, -32768, 5, true, testing::kTestSite); },
         ErrorCode::InternalError},
        {"sprite at 1e9",
         [&](Console& c) { drawSpriteXor(c, 1e9f, 0, sprite, testing::kTestSite); },
         ErrorCode::Overflow},
        {"capture from -40000",
         [](Console& c) {
             std::array<std::uint8_t, 84> store = {};
             captureSprite(c, -40000, 0, 0, 0, store, testing::kTestSite);
         },
         ErrorCode::Overflow},
    };
    // clang-format on
    for (const Case& c : cases) {
        GraphicsConsole g;
        EXPECT_EQ(errorOf([&] { c.operation(g.console); }), c.expected) << c.what;
    }
}

// The arguments would be valid in the graphics mode, and the 84-byte store has ample room for a
// 3x3 sprite, so the refusal can come only from the mode.
TEST(Graphics, EveryOperationFailsInTheTextMode) {
    const std::vector<std::uint8_t> sprite = zoomSprite();
    const std::function<void(Console&)> operations[] = {
        [](Console& c) { drawBox(c, 0, 0, 2, 2, false, testing::kTestSite); },
        [](Console& c) { drawBox(c, 0, 0, 2, 2, true, testing::kTestSite); },
        [](Console& c) {
            std::array<std::uint8_t, 84> store = {};
            captureSprite(c, 0, 0, 2, 2, store, testing::kTestSite);
        },
        [&](Console& c) { drawSpriteXor(c, 0, 0, sprite, testing::kTestSite); },
        [](Console& c) { readPixel(c, 0, 0, testing::kTestSite); },
    };
    int index = 0;
    for (const auto& operation : operations) {
        TestConsole t;
        // Secures the premise: if the console started in another mode, the refusals below would
        // prove nothing about the text mode.
        ASSERT_EQ(t.console.state.displayMode, DisplayMode::text);
        EXPECT_EQ(errorOf([&] { operation(t.console); }), ErrorCode::IllegalFunctionCall)
            << "operation " << index;
        // The refusal must come before any write to display memory. ASSERT ends the test at the
        // first changed byte instead of reporting thousands.
        for (std::uint8_t b : t.console.state.displayMemory)
            ASSERT_EQ(b, 0) << "operation " << index;
        ++index;
    }
}

}  // namespace
}  // namespace dishaim
