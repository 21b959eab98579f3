// The frames the window shows: the picture of the screen in its blink phases, and the part of it
// that differs from the picture on the window, so the window draws and sends only that corner (a
// typed character, the readouts). A blink of the map's ring alone inverts the ring's eight
// pixels on the kept picture rather than drawing the screen anew.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/console_state.h"
#include "platform/display/screen_picture.h"

namespace dishaim {

// A rectangle of the picture: [left, right) x [top, bottom).
struct FrameRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const FrameRegion&) const = default;
};

class WindowFrames {
  public:
    WindowFrames();

    // The region in which the picture of `screen` in `phases` differs from the last one taken (the
    // whole picture the first time); none when it is the same. The picture then counts as shown.
    std::optional<FrameRegion> next(const ConsoleState& screen, BlinkPhases phases);

    // The picture last taken, 0xRRGGBB.
    const std::vector<std::uint32_t>& picture() const { return shown_; }

  private:
    // Inverts `sprite`'s pixels on the picture; gives where they lie.
    FrameRegion invert(const XorSprite& sprite);

    // The picture but for the blinking sprite, by its key, and the sprite if it is on.
    ShownPicture shownBase_;
    std::optional<XorSprite> spriteShown_;
    std::vector<std::uint32_t> shown_;
    std::vector<std::uint32_t> composed_;
    bool anyShown_ = false;
};

}  // namespace dishaim
