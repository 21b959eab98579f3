// The numbers `setDisplayMode` takes, by name: the mode, the colour-burst argument and the
// display page.
#pragma once

namespace dishaim {

// The modes: text at the width in force (80 or 40 columns), 320x200 in four colours, 640x200 in
// two.
inline constexpr int kTextScreen = 0;
inline constexpr int kMediumResolutionScreen = 1;
inline constexpr int kHighResolutionScreen = 2;

// The colour-burst argument: in the text mode, off selects adapter mode 2 and on mode 3 (they
// differ only on a composite display); the 640x200 mode does not look at it.
inline constexpr int kColourBurstOff = 0;
inline constexpr int kColourBurstOn = 1;

// The only page the program ever shows and writes.
inline constexpr int kFirstPage = 0;

}  // namespace dishaim
