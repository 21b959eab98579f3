#include "platform/window/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

#include "console/console_state.h"

namespace dishaim {

namespace {

constexpr float kFourThirds = 4.0f / 3.0f;

// How far the shown aspect of a factor pair is from 4:3, as the size of the log of their ratio,
// so 20% too wide and 20% too narrow weigh about the same.
float aspectError(int scaleX, int scaleY) {
    const float aspect =
        static_cast<float>(kScreenWidthPx * scaleX) / static_cast<float>(kScreenHeightPx * scaleY);
    return std::fabs(std::log(aspect / kFourThirds));
}

}  // namespace

Letterbox letterboxFor(int widthPx, int heightPx) {
    const int mostX = widthPx / kScreenWidthPx;
    const int mostY = heightPx / kScreenHeightPx;
    const float goodError = std::log(1.0f + kAspectTolerance);

    int bestX = 0;
    int bestY = 0;
    float bestError = 0.0f;
    for (int scaleX = 1; scaleX <= mostX; ++scaleX) {
        for (int scaleY = 1; scaleY <= mostY; ++scaleY) {
            const float error = aspectError(scaleX, scaleY);
            if (error > goodError) continue;
            const int area = scaleX * scaleY;
            const int bestArea = bestX * bestY;
            if (area > bestArea || (area == bestArea && error < bestError)) {
                bestX = scaleX;
                bestY = scaleY;
                bestError = error;
            }
        }
    }

    Letterbox box;
    if (bestX > 0) {
        box.scaleX = bestX;
        box.scaleY = bestY;
        box.widthPx = kScreenWidthPx * bestX;
        box.heightPx = kScreenHeightPx * bestY;
    } else {
        // Exactly 4:3 in the largest box that fits.
        box.wholeFactors = false;
        box.scaleX = 0;
        box.scaleY = 0;
        box.widthPx = std::max(1, std::min(widthPx, heightPx * 4 / 3));
        box.heightPx = std::max(1, box.widthPx * 3 / 4);
    }
    box.leftPx = (widthPx - box.widthPx) / 2;
    box.topPx = (heightPx - box.heightPx) / 2;
    return box;
}

}  // namespace dishaim
