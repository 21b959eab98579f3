// The blow-up view's working store: the window's pixels as captured (from index 1, column by
// column), the index that walks them, and the last shift that held the window centre on its
// range.
#pragma once

#include <array>

namespace dishaim {

inline constexpr int kCaptureBufferSize = 5001;  // indices 0 to 5000

struct BlowUpCapture {
    float captureIndex = 0;
    float clampShift = 0;  // pixels
    std::array<float, kCaptureBufferSize> captureBuffer = {};
};

}  // namespace dishaim
