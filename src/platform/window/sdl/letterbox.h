// Where the 640x200 screen goes in a window of any size.
//
// Where it can, every source pixel is shown as the same block of whole window pixels, so the
// picture is scaled by two integer factors, one across and one down. A square-pixel 4:3 picture
// would need 2.4 times as many window pixels down as across per source pixel; whole factors only
// come near it. Among the factor pairs that fit, those within `kAspectTolerance` of 4:3 count as
// good and the largest good one wins. When no good pair fits (a window squeezed flat, or smaller
// than the picture), the picture is scaled to exactly 4:3 in the largest box that fits, pixels
// still picked, never smoothed: it keeps its look and is never cut. The rest of the window is
// black, the picture centred in it.
#pragma once

namespace dishaim {

struct Letterbox {
    bool wholeFactors = true;  // every source pixel the same block of window pixels
    int scaleX = 1;            // the factors, when whole
    int scaleY = 1;
    int leftPx = 0;  // the picture's top-left corner in the window
    int topPx = 0;
    int widthPx = 0;
    int heightPx = 0;
};

// How far the shown aspect may be from 4:3 (as a ratio) and still count as good.
inline constexpr float kAspectTolerance = 0.1f;

// The default window: each source pixel 2 wide and 5 high, 1280x1000, 4% wider than 4:3.
inline constexpr int kDefaultScaleX = 2;
inline constexpr int kDefaultScaleY = 5;

// The smallest window a window manager lets the user make: every source column still shown.
inline constexpr int kSmallestWindowWidthPx = 640;
inline constexpr int kSmallestWindowHeightPx = 480;

// The letterbox for an output area of `widthPx` x `heightPx`.
Letterbox letterboxFor(int widthPx, int heightPx);

}  // namespace dishaim
