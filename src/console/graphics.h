// Graphics operations on the 640x200 two-colour screen, in display memory itself.
//
// Coordinates are singles rounded to the nearest pixel, halves away from zero; outside
// -32768..32767 they are "Overflow". Every operation is "Illegal function call" in the text mode.
// A sprite store holds the width in pixels (16 bits, low byte first), the height, then the rows
// top to bottom, each ceil(width/8) bytes, the leftmost pixel in the most significant bit.
#pragma once

#include <cstdint>
#include <span>

#include "console/call_site.h"
#include "console/console.h"

namespace dishaim {

// The display-memory byte and bit mask of pixel (x, y), which must be on the screen.
int pixelByteOffset(int x, int y);
std::uint8_t pixelBitMask(int x);

// Reads or sets one on-screen pixel directly, without the checks of the program's operations.
bool pixelAt(const ConsoleState& state, int x, int y);
void setPixelAt(ConsoleState& state, int x, int y, bool lit);

// A box in the default colour between two corners, clamped onto the screen.
void drawBox(Console& console, float x1, float y1, float x2, float y2, bool filled,
             const CallSite& site);

// Copies the rectangle between two corners (both included) into `store` in the sprite layout;
// "Illegal function call" and the store unchanged when it needs more room than the store has.
void captureSprite(Console& console, float x1, float y1, float x2, float y2,
                   std::span<std::uint8_t> store, const CallSite& site);

// Inverts the screen under every set bit of the sprite, its top-left corner at (x, y); the whole
// sprite must lie on the screen.
void drawSpriteXor(Console& console, float x, float y, std::span<const std::uint8_t> store,
                   const CallSite& site);

// Draws a noted sprite (a screen's `passSprite`) with exclusive-or into a copy of display memory,
// as a display shows it while the sprite blinks on.
void drawXorSprite(DisplayMemory& memory, const XorSprite& sprite);

// The pixel's value 0 or 1, or -1 off the screen.
int readPixel(Console& console, float x, float y, const CallSite& site);

}  // namespace dishaim
