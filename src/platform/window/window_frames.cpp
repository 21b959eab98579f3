#include "platform/window/window_frames.h"

#include <algorithm>
#include <utility>

#include "console/screen_render.h"

namespace dishaim {

namespace {

FrameRegion unite(std::optional<FrameRegion> a, FrameRegion b) {
    if (!a) return b;
    return {std::min(a->left, b.left), std::min(a->top, b.top), std::max(a->right, b.right),
            std::max(a->bottom, b.bottom)};
}

// The rectangle around the pixels where two pictures differ: the rows that differ, and the
// columns where; none when they are the same.
std::optional<FrameRegion> differing(const std::vector<std::uint32_t>& now,
                                     const std::vector<std::uint32_t>& before) {
    std::optional<FrameRegion> region;
    for (int y = 0; y < kScreenHeightPx; ++y) {
        const std::uint32_t* row = &now[static_cast<std::size_t>(y) * kScreenWidthPx];
        const std::uint32_t* was = &before[static_cast<std::size_t>(y) * kScreenWidthPx];
        if (std::equal(row, row + kScreenWidthPx, was)) continue;
        const int first =
            static_cast<int>(std::mismatch(row, row + kScreenWidthPx, was).first - row);
        int last = kScreenWidthPx - 1;
        while (row[last] == was[last]) --last;
        region = unite(region, {first, y, last + 1, y + 1});
    }
    return region;
}

}  // namespace

WindowFrames::WindowFrames() : shown_(kRenderPixels) {}

FrameRegion WindowFrames::invert(const XorSprite& sprite) {
    const int widthPx = sprite.store[0] | (sprite.store[1] << 8);
    const int heightPx = sprite.store[2] | (sprite.store[3] << 8);
    const int rowBytes = (widthPx + 7) / 8;
    for (int row = 0; row < heightPx; ++row) {
        for (int column = 0; column < widthPx; ++column) {
            const std::uint8_t packed =
                sprite.store[4 + static_cast<std::size_t>(row * rowBytes + column / 8)];
            if ((packed & (0x80u >> (column % 8))) == 0) continue;
            std::uint32_t& pixel =
                shown_[static_cast<std::size_t>(sprite.topPx + row) * kScreenWidthPx +
                       static_cast<std::size_t>(sprite.leftPx + column)];
            // The graphics screen has two colours: a lit pixel is white, an unlit one black.
            pixel = pixel == kPalette[0] ? kPalette[15] : kPalette[0];
        }
    }
    return {sprite.leftPx, sprite.topPx, sprite.leftPx + widthPx, sprite.topPx + heightPx};
}

std::optional<FrameRegion> WindowFrames::next(const ConsoleState& screen, BlinkPhases phases) {
    BlinkPhases basePhases = phases;
    basePhases.spriteOn = false;
    const bool baseChanged = shownBase_.takeIfNew(screen, basePhases);
    const bool spriteOn =
        phases.spriteOn && screen.passSprite && screen.displayMode == DisplayMode::graphics;
    const std::optional<XorSprite> sprite = spriteOn ? screen.passSprite : std::nullopt;

    if (!baseChanged) {
        if (sprite == spriteShown_) return std::nullopt;
        std::optional<FrameRegion> region;
        if (spriteShown_) region = invert(*spriteShown_);
        if (sprite) region = unite(region, invert(*sprite));
        spriteShown_ = sprite;
        return region;
    }
    spriteShown_ = sprite;
    if (!std::exchange(anyShown_, true)) {
        // The first picture has nothing to differ from: the second buffer is made only for the
        // next one, so the first frame costs one picture's memory and time.
        composePicture(screen, phases, shown_);
        return FrameRegion{0, 0, kScreenWidthPx, kScreenHeightPx};
    }
    composed_.resize(kRenderPixels);
    composePicture(screen, phases, composed_);
    std::swap(shown_, composed_);
    return differing(shown_, composed_);
}

}  // namespace dishaim
