// The display state of the console for the whole run.
//
// Two display modes. The 80x25 text mode keeps one cell (character code, attribute) per
// position: attribute bits 0-3 the foreground colour, 4-6 the background, 7 blinking. The 640x200
// two-colour graphics mode keeps its pixels in `displayMemory`, 16,384 bytes laid out as on the
// colour graphics adapter (even pixel rows from offset 0, odd rows from offset 8,192, 80 bytes a
// row, the leftmost pixel in the most significant bit); text in the graphics mode is drawn into it
// as 8x8 glyphs. Rows and columns count from 1, pixels from 0 at the top left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dishaim {

inline constexpr int kTextRows = 25;
inline constexpr int kMaxLineWidth = 80;
inline constexpr int kScrollRows = 24;  // rows 1-24 scroll; row 25 never does
inline constexpr int kScreenWidthPx = 640;
inline constexpr int kScreenHeightPx = 200;
inline constexpr int kDisplayMemoryBytes = 16384;
inline constexpr std::uint16_t kDisplaySegment = 0xB800;

using DisplayMemory = std::array<std::uint8_t, kDisplayMemoryBytes>;

enum class DisplayMode { text, graphics };

// What follows a printed item.
enum class ItemEnding { none, lineEnd, nextZone };

// Shape of the hardware text cursor while a line is edited.
enum class CursorShape { underline, halfBlock };

// A sprite drawn with exclusive-or: its top-left corner and the used bytes of its store (width,
// height, rows). Sprites of more than `kMaxNotedSpriteBytes` are not noted.
inline constexpr std::size_t kMaxNotedSpriteBytes = 64;
struct XorSprite {
    int leftPx = 0;
    int topPx = 0;
    std::size_t storeBytes = 0;
    std::array<std::uint8_t, kMaxNotedSpriteBytes> store = {};
    bool operator==(const XorSprite&) const = default;
};

struct TextCell {
    std::uint8_t code = ' ';
    std::uint8_t attribute = 7;
    bool operator==(const TextCell&) const = default;
};

struct ConsoleState {
    DisplayMode displayMode = DisplayMode::text;
    std::uint8_t adapterMode = 3;
    std::uint8_t startAdapterMode =
        3;  // the text mode chosen at start; the orderly end returns to it
    std::uint8_t lineWidth = 80;
    int cursorRow = 1;
    int cursorColumn = 1;
    int foreground = 7;
    int background = 0;
    int border = 0;
    std::uint8_t textAttribute = 7;
    std::uint8_t fillAttribute = 7;
    std::array<std::uint8_t, 4> modeArguments = {};

    // The pattern of the current patterned print sequence; empty in a plain one.
    std::string pattern;
    std::size_t patternPosition = 0;

    std::array<std::array<TextCell, kMaxLineWidth>, kTextRows> cells = {};
    DisplayMemory displayMemory = {};

    // The hardware text cursor: hidden except while the line editor waits for a key.
    bool hardwareCursorVisible = false;
    CursorShape hardwareCursorShape = CursorShape::underline;

    // The segment that loads with an explicit offset copy into.
    std::uint16_t loadSegment = 0;

    // The last two sprites drawn with exclusive-or since the last key poll, newest last.
    std::array<XorSprite, 2> recentXorSprites = {};
    int xorSpritesSincePoll = 0;
    // A sprite that the pass before the last key poll drew and took away again at the same place
    // (the map's ring cursor): it was on the screen during the pass, and a live display shows it
    // blinking. Never part of the screen's contents.
    std::optional<XorSprite> passSprite;
};

}  // namespace dishaim
