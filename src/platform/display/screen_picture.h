// The picture a live display shows: the screen as `renderScreen` draws it, plus what only a live
// display has: blinking text, the blinking hardware text cursor, and the sprite that a polling
// loop draws and takes away again in every pass (the map's ring cursor), blinking.
//
// Blinking follows the colour graphics adapter's rates at 60 fields a second: the text cursor is
// on for 8 fields and off for 8, blinking characters on for 16 and off for 16. The ring is on for
// two thirds of every half second, so it stands out even over the densest coastline. The hardware
// cursor exists only in the text mode, where the core shows it while a line is edited: the
// bottom two of the cell's eight scan lines, or its lower half in insert mode, in the colour of
// the character under it. A `PictureKey` holds everything the picture depends on, so the window
// can tell cheaply whether a new frame would differ from the one on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "console/console_state.h"
#include "console/screen_render.h"

namespace dishaim {

struct BlinkPhases {
    bool textOn = true;
    bool cursorOn = true;
    bool spriteOn = true;
};

inline constexpr std::int64_t kCursorBlinkHalfMs = 133;
inline constexpr std::int64_t kTextBlinkHalfMs = 267;
inline constexpr std::int64_t kSpriteBlinkPeriodMs = 500;
inline constexpr std::int64_t kSpriteBlinkOnMs = 333;

// The phases at `elapsedMs` from the display's start.
BlinkPhases blinkPhasesAt(std::int64_t elapsedMs);

// The milliseconds from `elapsedMs` until blinking alone can next change the picture of `state`;
// nothing when nothing on it blinks. A display that waits sleeps until then.
std::optional<std::int64_t> msUntilBlinkChange(const ConsoleState& state, std::int64_t elapsedMs);

// The milliseconds from `elapsedMs` to the next change of the sprite's blink phase.
std::int64_t msUntilSpritePhaseChange(std::int64_t elapsedMs);

// The same as msUntilBlinkChange for the blinking sprite alone, for a display that leaves text
// and cursor blinking to a device of its own (a terminal).
std::optional<std::int64_t> msUntilSpriteBlinkChange(const ConsoleState& state,
                                                     std::int64_t elapsedMs);

// Draws the picture (640x200, each pixel its colour's entry in `palette`) of `state` in the given
// phases.
void composePicture(const ConsoleState& state, BlinkPhases phases, std::span<std::uint32_t> rgb,
                    const Palette& palette = kPalette);

// What the picture of a screen depends on; equal keys give equal pictures.
struct PictureKey {
    DisplayMode displayMode = DisplayMode::text;
    std::uint8_t lineWidth = 80;
    std::array<std::array<TextCell, kMaxLineWidth>, kTextRows> cells = {};
    std::array<std::uint8_t, kDisplayMemoryBytes> displayMemory = {};
    bool cursorShown = false;  // visible and in its on phase
    CursorShape cursorShape = CursorShape::underline;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool textOn = true;  // only when something blinks
};

// True when both keys give the same picture.
bool samePicture(const PictureKey& a, const PictureKey& b);

// The key of `state` in the given phases.
void makePictureKey(const ConsoleState& state, BlinkPhases phases, PictureKey& key);

// The picture a display shows, by its key, so that a front-end draws a picture only when it
// differs from the one on the display.
class ShownPicture {
  public:
    ShownPicture();

    // True when `state` in `phases` gives another picture than the one shown, or none is shown
    // yet; that picture then counts as shown.
    bool takeIfNew(const ConsoleState& state, BlinkPhases phases);

    // The display lost its picture (uncovered, resized): the next one is new in any case.
    void forget() { anyShown_ = false; }

  private:
    std::unique_ptr<PictureKey> shown_;
    std::unique_ptr<PictureKey> next_;
    bool anyShown_ = false;
};

}  // namespace dishaim
