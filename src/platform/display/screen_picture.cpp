/*
 * Composes the picture a live display shows and works out when blinking next changes it. Elapsed
 * time becomes blink phases; these and the console state give either pixels, through
 * `composePicture`, or a `PictureKey`, which `ShownPicture` compares with the last one so that an
 * unchanged picture need not be drawn again. Both paths ask the same two helpers whether the
 * cursor and the sprite are on, which is what keeps keys and pictures in step. The console state
 * itself is only read.
 */
#include "platform/display/screen_picture.h"

#include <cstring>
#include <utility>

#include "console/graphics.h"

namespace dishaim {

namespace {

constexpr int kCellHeightPx = 8;

bool anyBlinkingCell(const ConsoleState& state) {
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < state.lineWidth; ++column) {
            // Bit 7 of the attribute makes the character blink. Cells beyond the line width are
            // not on the screen and do not count.
            if (state.cells[row][column].attribute & 0x80) return true;
        }
    }
    return false;
}

// Row and column count from 1. The range check also keeps `composePicture` from indexing outside
// the cells.
bool cursorDrawn(const ConsoleState& state, BlinkPhases phases) {
    return state.displayMode == DisplayMode::text && state.hardwareCursorVisible &&
           phases.cursorOn && state.cursorRow >= 1 && state.cursorRow <= kTextRows &&
           state.cursorColumn >= 1 && state.cursorColumn <= state.lineWidth;
}

bool spriteDrawn(const ConsoleState& state, BlinkPhases phases) {
    return state.displayMode == DisplayMode::graphics && state.passSprite && phases.spriteOn;
}

// From `elapsedMs` to the next multiple of `stepMs`.
std::int64_t msToNext(std::int64_t elapsedMs, std::int64_t stepMs) {
    // At 300 with a step of 133 this is 133 - 34 = 99. Exactly on a multiple it is a whole step,
    // not 0, so a waiting display does not spin.
    return stepMs - elapsedMs % stepMs;
}

}  // namespace

BlinkPhases blinkPhasesAt(std::int64_t elapsedMs) {
    // At 400 ms all three are off: 400 / 267 is 1 and 400 / 133 is 3, both odd, and 400 is past
    // the sprite's 333.
    return {(elapsedMs / kTextBlinkHalfMs) % 2 == 0, (elapsedMs / kCursorBlinkHalfMs) % 2 == 0,
            elapsedMs % kSpriteBlinkPeriodMs < kSpriteBlinkOnMs};
}

std::int64_t msUntilSpritePhaseChange(std::int64_t elapsedMs) {
    const std::int64_t inPeriod = elapsedMs % kSpriteBlinkPeriodMs;
    // At 100 ms the sprite goes off in 233 ms; at 400 ms it comes on again in 100 ms.
    return inPeriod < kSpriteBlinkOnMs ? kSpriteBlinkOnMs - inPeriod
                                       : kSpriteBlinkPeriodMs - inPeriod;
}

std::optional<std::int64_t> msUntilBlinkChange(const ConsoleState& state, std::int64_t elapsedMs) {
    std::optional<std::int64_t> soonest;
    auto consider = [&soonest](std::int64_t ms) {
        if (!soonest || ms < *soonest) soonest = ms;
    };
    if (state.displayMode == DisplayMode::text) {
        if (state.hardwareCursorVisible) consider(msToNext(elapsedMs, kCursorBlinkHalfMs));
        if (anyBlinkingCell(state)) consider(msToNext(elapsedMs, kTextBlinkHalfMs));
    } else if (const auto spriteMs = msUntilSpriteBlinkChange(state, elapsedMs)) {
        consider(*spriteMs);
    }
    return soonest;
}

std::optional<std::int64_t> msUntilSpriteBlinkChange(const ConsoleState& state,
                                                     std::int64_t elapsedMs) {
    if (state.displayMode != DisplayMode::graphics || !state.passSprite) return std::nullopt;
    return msUntilSpritePhaseChange(elapsedMs);
}

void composePicture(const ConsoleState& state, BlinkPhases phases, std::span<std::uint32_t> rgb,
                    const Palette& palette) {
    if (spriteDrawn(state, phases)) {
        // Drawn on a copy, because the exclusive-or would otherwise change the program's own
        // display memory.
        auto withSprite = std::make_unique<ConsoleState>(state);
        drawXorSprite(withSprite->displayMemory, *state.passSprite);
        renderScreen(*withSprite, phases.textOn, rgb, palette);
    } else {
        renderScreen(state, phases.textOn, rgb, palette);
    }
    // The cursor is written by index, so the buffer must hold the whole picture.
    if (!cursorDrawn(state, phases) || rgb.size() < static_cast<std::size_t>(kRenderPixels)) {
        return;
    }
    // 80 columns give cells 8 pixels wide, 40 columns 16.
    const int cellWidthPx = kScreenWidthPx / state.lineWidth;
    const TextCell& cell = state.cells[state.cursorRow - 1][state.cursorColumn - 1];
    const std::uint32_t colour = palette[cell.attribute & 15];
    const int firstLine = state.hardwareCursorShape == CursorShape::halfBlock ? 4 : 6;
    for (int line = firstLine; line < kCellHeightPx; ++line) {
        const int y = (state.cursorRow - 1) * kCellHeightPx + line;
        for (int x = 0; x < cellWidthPx; ++x) {
            rgb[static_cast<std::size_t>(y) * kScreenWidthPx +
                static_cast<std::size_t>((state.cursorColumn - 1) * cellWidthPx + x)] = colour;
        }
    }
}

void makePictureKey(const ConsoleState& state, BlinkPhases phases, PictureKey& key) {
    key.displayMode = state.displayMode;
    key.lineWidth = state.lineWidth;
    const bool text = state.displayMode == DisplayMode::text;
    // Only what the mode in force shows counts, so writes the picture hides change nothing.
    if (text) {
        key.cells = state.cells;
        // Cleared, not left alone: the key is reused, and bytes from an earlier frame would make
        // equal pictures compare as different.
        key.displayMemory = {};
    } else {
        key.cells = {};
        key.displayMemory = state.displayMemory;
        if (spriteDrawn(state, phases)) drawXorSprite(key.displayMemory, *state.passSprite);
    }
    key.cursorShown = cursorDrawn(state, phases);
    // A hidden cursor gets fixed values, so moving it does not count as a new picture.
    key.cursorShape = key.cursorShown ? state.hardwareCursorShape : CursorShape::underline;
    key.cursorRow = key.cursorShown ? state.cursorRow : 0;
    key.cursorColumn = key.cursorShown ? state.cursorColumn : 0;
    // Held at true when nothing blinks; otherwise each change of the text phase would ask for a
    // needless redraw.
    key.textOn = text && anyBlinkingCell(state) ? phases.textOn : true;
}

bool samePicture(const PictureKey& a, const PictureKey& b) {
    // A cell is two bytes without padding, so the cells compare as bytes.
    static_assert(sizeof(TextCell) == 2);
    // The small fields come first, so the large arrays are compared only when these agree.
    return a.displayMode == b.displayMode && a.lineWidth == b.lineWidth &&
           a.cursorShown == b.cursorShown && a.cursorShape == b.cursorShape &&
           a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn && a.textOn == b.textOn &&
           a.displayMemory == b.displayMemory &&
           std::memcmp(a.cells.data(), b.cells.data(), sizeof a.cells) == 0;
}

ShownPicture::ShownPicture()
    : shown_(std::make_unique<PictureKey>()), next_(std::make_unique<PictureKey>()) {}

bool ShownPicture::takeIfNew(const ConsoleState& state, BlinkPhases phases) {
    makePictureKey(state, phases, *next_);
    if (anyShown_ && samePicture(*next_, *shown_)) return false;
    // The swap makes the new key the shown one without a copy. The old key becomes scratch space,
    // which is sound because `makePictureKey` sets every field.
    std::swap(next_, shown_);
    anyShown_ = true;
    return true;
}

}  // namespace dishaim
