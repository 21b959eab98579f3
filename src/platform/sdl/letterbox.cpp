/*
 * Picks whole-number scale factors for the screen in a window and centres the result. Every pair
 * that fits is tried; those close enough to 4:3 compete on size, the rest on closeness alone.
 */
#include "platform/sdl/letterbox.h"

#include <cmath>

#include "console/console_state.h"

namespace dishaim {

namespace {

constexpr float kFourThirds = 4.0f / 3.0f;

// How far the shown aspect of a factor pair is from 4:3, as the size of the log of their ratio,
// so 20% too wide and 20% too narrow weigh about the same.
float aspectError(int scaleX, int scaleY) {
    // For a 640x200 screen, factors 1 and 2 show 640x400, an aspect of 1.6; that is 1.2 times 4:3,
    // so the error is log 1.2, about 0.18.
    const float aspect =
        static_cast<float>(kScreenWidthPx * scaleX) / static_cast<float>(kScreenHeightPx * scaleY);
    return std::fabs(std::log(aspect / kFourThirds));
}

}  // namespace

Letterbox letterboxFor(int widthPx, int heightPx) {
    // Rounded down; a window smaller than the screen gives 0, the loops do not run and the 1x1
    // start stands.
    const int mostX = widthPx / kScreenWidthPx;
    const int mostY = heightPx / kScreenHeightPx;
    const float goodError = std::log(1.0f + kAspectTolerance);

    int bestX = 1;
    int bestY = 1;
    bool bestGood = false;
    float bestError = aspectError(1, 1);
    for (int scaleX = 1; scaleX <= mostX; ++scaleX) {
        for (int scaleY = 1; scaleY <= mostY; ++scaleY) {
            const float error = aspectError(scaleX, scaleY);
            const bool good = error <= goodError;
            bool better = false;
            // A pair within the tolerance beats any pair outside it, however large.
            if (good != bestGood) {
                better = good;
            } else if (good) {
                const int area = scaleX * scaleY;
                const int bestArea = bestX * bestY;
                better = area > bestArea || (area == bestArea && error < bestError);
            } else {
                better = error < bestError;
            }
            if (better) {
                bestX = scaleX;
                bestY = scaleY;
                bestGood = good;
                bestError = error;
            }
        }
    }

    Letterbox box;
    box.scaleX = bestX;
    box.scaleY = bestY;
    box.widthPx = kScreenWidthPx * bestX;
    box.heightPx = kScreenHeightPx * bestY;
    // Negative when the window is too small: 600 wide for 640 gives -20, cutting both sides
    // equally.
    box.leftPx = (widthPx - box.widthPx) / 2;
    box.topPx = (heightPx - box.heightPx) / 2;
    return box;
}

}  // namespace dishaim
