/*
 * Draws and reads pixels by working on single bits of display memory. The operations that take a
 * call site check the display mode first, then round their coordinates, and raise any error before
 * a pixel or a store byte is written. Capturing and drawing share one sprite layout, and drawing
 * inverts bits, so the same sprite drawn twice at one place restores the picture. A sprite drawn
 * through the console is also noted in its state if it is small enough, and can then be replayed
 * onto another display memory.
 */
#include "console/graphics.h"

#include <algorithm>
#include <cmath>

#include "console/errors.h"

namespace dishaim {

namespace {

constexpr int kBankBytes = 8192;
constexpr int kRowBytes = 80;
constexpr std::size_t kSpriteHeaderBytes = 4;

bool onScreen(int x, int y) {
    return x >= 0 && x < kScreenWidthPx && y >= 0 && y < kScreenHeightPx;
}

// A coordinate as a whole pixel: nearest, halves away from zero; "Overflow" beyond 16 bits.
int wholePixel(float coordinate, const CallSite& site) {
    const float rounded = std::round(coordinate);
    // The range is tested after rounding, so 32767.4 passes as 32767 while 32767.5 becomes 32768
    // and overflows. The negated form also catches NaN, for which both comparisons are false, and
    // so keeps the conversion to int defined.
    if (!(rounded >= -32768.0f && rounded <= 32767.0f)) {
        raiseError(ErrorCode::Overflow, site);
    }
    return static_cast<int>(rounded);
}

void requireGraphicsMode(const Console& console, const CallSite& site) {
    if (console.state.displayMode != DisplayMode::graphics) {
        raiseError(ErrorCode::IllegalFunctionCall, site);
    }
}

// Rounds up to whole bytes: 8 pixels take 1 byte, 10 pixels take 17 / 8 = 2.
int bytesPerRow(int widthPx) {
    return (widthPx + 7) / 8;
}

// Low byte first: 0x40 then 0x01 gives 64 + 256 = 320. Both bytes must lie inside the store, as
// nothing is checked here.
int storedWord(std::span<const std::uint8_t> store, std::size_t at) {
    return store[at] | (store[at + 1] << 8);
}

// Inverts every pixel under a set bit of the sprite; the caller has checked that it fits.
void invertUnderSprite(DisplayMemory& memory, int left, int top,
                       std::span<const std::uint8_t> store) {
    const int widthPx = storedWord(store, 0);
    const int heightPx = storedWord(store, 2);
    const int rowBytes = bytesPerRow(widthPx);
    for (int row = 0; row < heightPx; ++row) {
        const std::size_t rowStart = kSpriteHeaderBytes + static_cast<std::size_t>(row * rowBytes);
        // Counting pixels and not bytes leaves the padding bits of a row's last byte unread, so
        // they never reach the screen.
        for (int column = 0; column < widthPx; ++column) {
            const std::uint8_t packed = store[rowStart + static_cast<std::size_t>(column / 8)];
            if ((packed & (0x80u >> (column % 8))) != 0) {
                const int x = left + column;
                memory[pixelByteOffset(x, top + row)] ^= pixelBitMask(x);
            }
        }
    }
}

// Keeps the last two sprites drawn since the last key poll, for `passSprite`.
void noteXorSprite(ConsoleState& state, int left, int top, std::span<const std::uint8_t> used) {
    // A larger sprite stays drawn but is neither kept nor counted, since its bytes would not fit
    // the fixed store.
    if (used.size() > kMaxNotedSpriteBytes) return;
    XorSprite sprite;
    sprite.leftPx = left;
    sprite.topPx = top;
    sprite.storeBytes = used.size();
    std::copy(used.begin(), used.end(), sprite.store.begin());
    // The newest sprite is in slot 1 and the one before it in slot 0. The count below goes on past
    // two, so it can exceed the number of sprites kept.
    state.recentXorSprites[0] = state.recentXorSprites[1];
    state.recentXorSprites[1] = sprite;
    ++state.xorSpritesSincePoll;
}

}  // namespace

int pixelByteOffset(int x, int y) {
    // Even rows fill the first bank and odd rows the second, each row 80 bytes long. Pixel (10, 3)
    // is in byte 8192 + 80 + 1 = 8273, under mask 0x20.
    return kBankBytes * (y % 2) + kRowBytes * (y / 2) + x / 8;
}

std::uint8_t pixelBitMask(int x) {
    return static_cast<std::uint8_t>(0x80u >> (x % 8));
}

bool pixelAt(const ConsoleState& state, int x, int y) {
    return (state.displayMemory[pixelByteOffset(x, y)] & pixelBitMask(x)) != 0;
}

void setPixelAt(ConsoleState& state, int x, int y, bool lit) {
    std::uint8_t& cell = state.displayMemory[pixelByteOffset(x, y)];
    if (lit) {
        cell = static_cast<std::uint8_t>(cell | pixelBitMask(x));
    } else {
        cell = static_cast<std::uint8_t>(cell & ~pixelBitMask(x));
    }
}

void drawBox(Console& console, float x1, float y1, float x2, float y2, bool filled,
             const CallSite& site) {
    requireGraphicsMode(console, site);
    // Rounding comes before clamping, so a coordinate beyond 16 bits still overflows. An edge off
    // the screen is drawn along the border: x from 600 to 700 ends at column 639.
    const int ax = std::clamp(wholePixel(x1, site), 0, kScreenWidthPx - 1);
    const int ay = std::clamp(wholePixel(y1, site), 0, kScreenHeightPx - 1);
    const int bx = std::clamp(wholePixel(x2, site), 0, kScreenWidthPx - 1);
    const int by = std::clamp(wholePixel(y2, site), 0, kScreenHeightPx - 1);
    const int left = std::min(ax, bx);
    const int right = std::max(ax, bx);
    const int top = std::min(ay, by);
    const int bottom = std::max(ay, by);
    for (int y = top; y <= bottom; ++y) {
        const bool edgeRow = y == top || y == bottom;
        for (int x = left; x <= right; ++x) {
            if (filled || edgeRow || x == left || x == right) {
                setPixelAt(console.state, x, y, true);
            }
        }
    }
}

void captureSprite(Console& console, float x1, float y1, float x2, float y2,
                   std::span<std::uint8_t> store, const CallSite& site) {
    requireGraphicsMode(console, site);
    const int ax = wholePixel(x1, site);
    const int ay = wholePixel(y1, site);
    const int bx = wholePixel(x2, site);
    const int by = wholePixel(y2, site);
    const int left = std::min(ax, bx);
    const int top = std::min(ay, by);
    // Both corners belong to the rectangle, hence the added 1: columns 0 to 9 make a width of 10.
    const int widthPx = std::max(ax, bx) - left + 1;
    const int heightPx = std::max(ay, by) - top + 1;
    const int rowBytes = bytesPerRow(widthPx);
    const std::size_t neededBytes = kSpriteHeaderBytes + static_cast<std::size_t>(heightPx) *
                                                             static_cast<std::size_t>(rowBytes);
    // This must precede the first write, so that a refused capture leaves the store as it was. A
    // 10 by 4 rectangle needs 4 + 4 * 2 = 12 bytes.
    if (neededBytes > store.size()) {
        raiseError(ErrorCode::IllegalFunctionCall, site);
    }
    store[0] = static_cast<std::uint8_t>(widthPx & 0xFF);
    store[1] = static_cast<std::uint8_t>(widthPx >> 8);
    store[2] = static_cast<std::uint8_t>(heightPx & 0xFF);
    store[3] = static_cast<std::uint8_t>(heightPx >> 8);
    std::size_t at = kSpriteHeaderBytes;
    for (int row = 0; row < heightPx; ++row) {
        for (int rowByte = 0; rowByte < rowBytes; ++rowByte) {
            std::uint8_t packed = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int column = rowByte * 8 + bit;
                const int x = left + column;
                const int y = top + row;
                // Pixels beyond the width, and any beyond the screen's edges, are stored clear.
                if (column < widthPx && onScreen(x, y) && pixelAt(console.state, x, y)) {
                    packed = static_cast<std::uint8_t>(packed | (0x80u >> bit));
                }
            }
            store[at++] = packed;
        }
    }
}

void drawSpriteXor(Console& console, float x, float y, std::span<const std::uint8_t> store,
                   const CallSite& site) {
    requireGraphicsMode(console, site);
    const int left = wholePixel(x, site);
    const int top = wholePixel(y, site);
    // The size comes from the store itself, which must hold at least the four header bytes.
    const int widthPx = storedWord(store, 0);
    const int heightPx = storedWord(store, 2);
    // The far corner decides; a corner left of or above the screen is refused as well, since
    // nothing of the sprite may land off the screen.
    if (!onScreen(left + widthPx - 1, top + heightPx - 1) || !onScreen(left, top)) {
        // A sprite 16 pixels wide is accepted at left 624, where its last column is 639, and
        // refused at 625.
        raiseError(ErrorCode::IllegalFunctionCall, site);
    }
    const std::size_t usedBytes =
        kSpriteHeaderBytes +
        static_cast<std::size_t>(heightPx) * static_cast<std::size_t>(bytesPerRow(widthPx));
    // The inverting loop reads the rows without bounds checks, so the header's size must be
    // matched against the store first.
    if (usedBytes > store.size()) {
        raiseError(ErrorCode::IllegalFunctionCall, site);
    }
    invertUnderSprite(console.state.displayMemory, left, top, store);
    noteXorSprite(console.state, left, top, store.first(usedBytes));
}

// Works on the memory it is given and notes nothing, so a replay does not disturb the record of
// recent sprites. It relies on the position and size checks made when the sprite was first drawn.
void drawXorSprite(DisplayMemory& memory, const XorSprite& sprite) {
    invertUnderSprite(memory, sprite.leftPx, sprite.topPx,
                      std::span<const std::uint8_t>(sprite.store).first(sprite.storeBytes));
}

int readPixel(Console& console, float x, float y, const CallSite& site) {
    requireGraphicsMode(console, site);
    const int px = wholePixel(x, site);
    const int py = wholePixel(y, site);
    // A pixel off the screen is an answer here and not an error, though a coordinate beyond 16
    // bits has already raised one.
    if (!onScreen(px, py)) {
        return -1;
    }
    return pixelAt(console.state, px, py) ? 1 : 0;
}

}  // namespace dishaim
