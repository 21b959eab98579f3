// The satellite guide: a fixed 20-line table shown in brown on a cleared text screen.
#pragma once

#include "console/console.h"

namespace dishaim {

// Shows the guide and leaves the cursor on row 21 in light grey.
void showSatelliteGuide(Console& console);

}  // namespace dishaim
