// The window's picture: its letterbox and its painting onto the window's surface, the text cursor
// and blinking over the rendered screen, and the square waves of the refusal signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "console/screen_render.h"
#include "platform/display/screen_picture.h"
#include "platform/window/sdl/letterbox.h"
#include "platform/window/sdl/picture_painting.h"
#include "platform/window/sdl/square_wave.h"

namespace dishaim {
namespace {

TEST(WindowLetterbox, WholeFactorsNearFourThirdsElseExactlyFourThirds) {
    // scaleX 0: no whole factors near 4:3 fit, so the picture is exactly 4:3 in the largest box.
    // clang-format off
    const struct {
        int widthPx, heightPx;
        int scaleX, scaleY, leftPx, topPx, boxWidthPx, boxHeightPx;
    } cases[] = {
        {1280, 1000, 2,  5,   0,   0, 1280, 1000},  // the default window
        {1920, 1080, 2,  5, 320,  40, 1280, 1000},  // 3x5 would fit but is far too wide
        {2560, 1440, 3,  7, 320,  20, 1920, 1400},  // 3% off
        {3840, 2160, 4, 10, 640,  80, 2560, 2000},  // larger than 3x7 and still good
        {3200, 2400, 5, 12,   0,   0, 3200, 2400},  // exactly 4:3
        {1600, 1200, 2,  5, 160, 100, 1280, 1000},
        {1300, 1010, 2,  5,  10,   5, 1280, 1000},
        { 800,  600, 0,  0,   0,   0,  800,  600},  // 1x2 would be 20% too wide
        { 800,  390, 0,  0, 140,   0,  520,  390},  // squeezed flat: 4:3, not a 3.2:1 strip
        { 500,  700, 0,  0,   0, 162,  500,  375},  // narrower than the picture: never cut
        { 639,  199, 0,  0, 187,   0,  265,  198},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Letterbox box = letterboxFor(c.widthPx, c.heightPx);
        EXPECT_EQ(box.wholeFactors, c.scaleX != 0) << c.widthPx << "x" << c.heightPx;
        EXPECT_EQ(box.scaleX, c.scaleX) << c.widthPx << "x" << c.heightPx;
        EXPECT_EQ(box.scaleY, c.scaleY) << c.widthPx << "x" << c.heightPx;
        EXPECT_EQ(box.leftPx, c.leftPx) << c.widthPx << "x" << c.heightPx;
        EXPECT_EQ(box.topPx, c.topPx) << c.widthPx << "x" << c.heightPx;
        EXPECT_EQ(box.widthPx, c.boxWidthPx) << c.widthPx << "x" << c.heightPx;
        EXPECT_EQ(box.heightPx, c.boxHeightPx) << c.widthPx << "x" << c.heightPx;
    }
}

// A picture of runs of the 16 colours, from one pixel long to a few hundred, different in every
// row; `seed` makes another.
std::vector<std::uint32_t> runsPicture(std::uint32_t seed) {
    std::vector<std::uint32_t> picture(kRenderPixels);
    std::uint32_t state = seed;
    for (int y = 0; y < kScreenHeightPx; ++y) {
        for (int x = 0; x < kScreenWidthPx;) {
            state = state * 1664525u + 1013904223u;
            const int run = 1 + static_cast<int>((state >> 8) % ((state >> 28) < 4 ? 3 : 300));
            const std::uint32_t colour = kPalette[(state >> 20) % 16];
            for (int end = std::min(kScreenWidthPx, x + run); x < end; ++x) {
                picture[static_cast<std::size_t>(y) * kScreenWidthPx + x] = colour;
            }
        }
    }
    return picture;
}

// The value of the surface's pixel at (x, y), its bytes read in memory order, low first.
std::uint32_t surfacePixel(const SDL_Surface& surface, int x, int y) {
    const int bytesPerPixel = surface.format->BytesPerPixel;
    const auto* at =
        static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * bytesPerPixel;
    std::uint32_t value = 0;
    for (int b = bytesPerPixel - 1; b >= 0; --b) value = (value << 8) | at[b];
    return value;
}

std::uint32_t surfaceValue(const SDL_Surface& surface, std::uint32_t rgb) {
    return SDL_MapRGB(surface.format, static_cast<std::uint8_t>(rgb >> 16),
                      static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
}

// How many pixels of `surface` differ from `picture` shown in `box`: inside the box each pixel is
// the source pixel under it, outside it `outside`.
int wrongPixels(const SDL_Surface& surface, const Letterbox& box,
                const std::vector<std::uint32_t>& picture, std::uint32_t outside) {
    int wrong = 0;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            const bool inBox = x >= box.leftPx && x < box.leftPx + box.widthPx && y >= box.topPx &&
                               y < box.topPx + box.heightPx;
            std::uint32_t rgb = outside;
            if (inBox) {
                const int sourceX = (x - box.leftPx) * kScreenWidthPx / box.widthPx;
                const int sourceY = (y - box.topPx) * kScreenHeightPx / box.heightPx;
                rgb = picture[static_cast<std::size_t>(sourceY) * kScreenWidthPx + sourceX];
            }
            if (surfacePixel(surface, x, y) != surfaceValue(surface, rgb)) ++wrong;
        }
    }
    return wrong;
}

TEST(WindowPainting, EveryPixelOfTheLetterboxTakesTheSourcePixelUnderIt) {
    // Whole factors and not, a box narrower than the picture, and 4, 3 and 2 bytes a pixel.
    const struct {
        int widthPx, heightPx;
        std::uint32_t format;
        // clang-format off
    } cases[] = {
        {1280, 1000, SDL_PIXELFORMAT_XRGB8888},
        {1300, 1010, SDL_PIXELFORMAT_ARGB8888},
        { 800,  390,    SDL_PIXELFORMAT_RGB24},
        { 639,  199,   SDL_PIXELFORMAT_RGB565},
        {1920, 1080, SDL_PIXELFORMAT_XBGR8888},
    };
    // clang-format on
    const std::uint32_t outside = 0x123456;
    for (const auto& c : cases) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, c.widthPx, c.heightPx, 0, c.format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        const Letterbox box = letterboxFor(c.widthPx, c.heightPx);
        SDL_FillRect(surface, nullptr, surfaceValue(*surface, outside));
        std::vector<std::uint32_t> picture = runsPicture(7);

        const SDL_Rect whole = paintPicture(surface, box, picture.data(), PictureRegion{});
        EXPECT_EQ(wrongPixels(*surface, box, picture, outside), 0)
            << c.widthPx << "x" << c.heightPx;
        EXPECT_EQ(whole.x, box.leftPx);
        EXPECT_EQ(whole.y, box.topPx);
        EXPECT_EQ(whole.w, box.widthPx);
        EXPECT_EQ(whole.h, box.heightPx);

        // A changed corner is drawn again alone, and the rest stays as it was.
        const std::vector<std::uint32_t> other = runsPicture(99);
        const PictureRegion corner{101, 37, 203, 90};
        for (int y = corner.top; y < corner.bottom; ++y) {
            for (int x = corner.left; x < corner.right; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * kScreenWidthPx + x;
                picture[at] = other[at];
            }
        }
        const SDL_Rect drawn = paintPicture(surface, box, picture.data(), corner);
        EXPECT_EQ(wrongPixels(*surface, box, picture, outside), 0)
            << c.widthPx << "x" << c.heightPx << ", the corner";
        EXPECT_GT(drawn.w, 0);
        EXPECT_GT(drawn.h, 0);
        EXPECT_LE(drawn.w, (corner.right - corner.left + 1) * box.widthPx / kScreenWidthPx + 1);
        SDL_FreeSurface(surface);
    }
}

std::uint32_t pixel(const std::vector<std::uint32_t>& rgb, int x, int y) {
    return rgb[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
}

// A text screen of blanks with a brown-on-black cell at row 3, column 5.
ConsoleState textScreen() {
    ConsoleState state;
    state.displayMode = DisplayMode::text;
    state.lineWidth = 80;
    state.cells[2][4] = {' ', 0x06};
    state.cursorRow = 3;
    state.cursorColumn = 5;
    return state;
}

TEST(WindowPicture, TheTextCursorTakesItsShapeAndTheCellsColour) {
    // clang-format off
    const struct {
        const char* name;
        bool visible;
        CursorShape shape;
        bool phaseOn;
        int firstLitLine;  // 8 = none
    } cases[] = {
        {"overwrite: bottom two scan lines", true,  CursorShape::underline, true,  6},
        {"insert: lower half",               true,  CursorShape::halfBlock, true,  4},
        {"off phase of its blink",           true,  CursorShape::underline, false, 8},
        {"hidden",                           false, CursorShape::underline, true,  8},
    };
    // clang-format on
    for (const auto& c : cases) {
        ConsoleState state = textScreen();
        state.hardwareCursorVisible = c.visible;
        state.hardwareCursorShape = c.shape;
        std::vector<std::uint32_t> rgb(kRenderPixels);
        composePicture(state, {true, c.phaseOn}, rgb);
        for (int line = 0; line < 8; ++line) {
            for (int x = 32; x < 40; ++x) {
                const std::uint32_t expected = line >= c.firstLitLine ? kPalette[6] : kPalette[0];
                EXPECT_EQ(pixel(rgb, x, 16 + line), expected)
                    << c.name << ": line " << line << " x " << x;
            }
        }
        // The neighbouring cells stay as they are.
        EXPECT_EQ(pixel(rgb, 31, 23), kPalette[0]) << c.name;
        EXPECT_EQ(pixel(rgb, 40, 23), kPalette[0]) << c.name;
    }
}

TEST(WindowPicture, TheCursorIsTheTextModesOnly) {
    ConsoleState state = textScreen();
    state.displayMode = DisplayMode::graphics;
    state.hardwareCursorVisible = true;
    std::vector<std::uint32_t> rgb(kRenderPixels, 0x123456);
    composePicture(state, {true, true}, rgb);
    EXPECT_EQ(pixel(rgb, 32, 23), kPalette[0]);
}

TEST(WindowPicture, BlinkingAndTheCursorChangeThePicturesKey) {
    ConsoleState state = textScreen();
    PictureKey on;
    PictureKey off;
    makePictureKey(state, {true, true}, on);
    makePictureKey(state, {false, false}, off);
    EXPECT_TRUE(samePicture(on, off)) << "nothing blinks, no cursor: the phases do not matter";

    state.cells[0][0] = {'A', 0x87};
    makePictureKey(state, {true, true}, on);
    makePictureKey(state, {false, true}, off);
    EXPECT_FALSE(samePicture(on, off)) << "a blinking character";

    state.cells[0][0] = {'A', 0x07};
    state.hardwareCursorVisible = true;
    makePictureKey(state, {true, true}, on);
    makePictureKey(state, {true, false}, off);
    EXPECT_FALSE(samePicture(on, off)) << "the cursor's blink";

    // Graphics memory written under the text mode is not on the screen.
    makePictureKey(state, {true, true}, on);
    state.displayMemory[100] = 0xFF;
    makePictureKey(state, {true, true}, off);
    EXPECT_TRUE(samePicture(on, off)) << "hidden graphics memory";
}

TEST(WindowPicture, BlinkRatesAreTheAdapters) {
    // clang-format off
    const struct {
        std::int64_t atMs;
        bool textOn, cursorOn;
    } cases[] = {
        {  0, true,  true},
        {132, true,  true},
        {133, true,  false},
        {265, true,  false},
        {266, true,  true},
        {267, false, true},
        {400, false, false},
        {534, true,  true},
    };
    // clang-format on
    for (const auto& c : cases) {
        const BlinkPhases phases = blinkPhasesAt(c.atMs);
        EXPECT_EQ(phases.textOn, c.textOn) << c.atMs << " ms";
        EXPECT_EQ(phases.cursorOn, c.cursorOn) << c.atMs << " ms";
    }
}

TEST(WindowSound, SquareWavesOfTheRefusalSignal) {
    // clang-format off
    const struct {
        int frequencyHz, durationMs, rateHz;
        std::size_t samples;
        int halfPeriod;  // samples
    } cases[] = {
        {1000, 55, 48000, 2640, 24},
        { 500, 55, 48000, 2640, 48},
        {1000, 55, 44100, 2425,  0},  // 22.05 samples a half period: checked by counting below
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::vector<std::int16_t> wave = squareWave(c.frequencyHz, c.durationMs, c.rateHz);
        ASSERT_EQ(wave.size(), c.samples) << c.frequencyHz << " Hz at " << c.rateHz;
        int flips = 0;
        for (std::size_t i = 0; i < wave.size(); ++i) {
            EXPECT_TRUE(wave[i] == kToneAmplitude || wave[i] == -kToneAmplitude);
            if (i > 0 && wave[i] != wave[i - 1]) ++flips;
            if (c.halfPeriod > 0) {
                const bool high = (static_cast<int>(i) / c.halfPeriod) % 2 == 0;
                EXPECT_EQ(wave[i] > 0, high) << c.frequencyHz << " Hz, sample " << i;
            }
        }
        // 55 ms of the tone hold 55 periods at 1000 Hz, 27.5 at 500 Hz: two flips a period.
        const int expectedFlips = 2 * c.frequencyHz * c.durationMs / 1000 - 1;
        EXPECT_NEAR(flips, expectedFlips, 1) << c.frequencyHz << " Hz at " << c.rateHz;
    }
    EXPECT_TRUE(squareWave(1000, 0, 48000).empty());
}

}  // namespace
}  // namespace dishaim
