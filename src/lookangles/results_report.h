// The results screen and the continuation question.
#pragma once

#include "console/console.h"
#include "state/earth_station.h"
#include "state/look_angle_results.h"
#include "state/satellite.h"

namespace dishaim {

// The decimals the results screen rounds the angles to.
inline constexpr float kShownDecimals = 1.0f;

// Shows the station, the satellite and the results rounded to `kShownDecimals` (`decimalPlaces`
// is set to it and the angles rounded with it), and asks "CALCULATE ANOTHER (Y/N) ?"; true exactly
// for "Y" or "y".
Task<bool> showResults(Console& console, LookAngleResults& results, const EarthStation& station,
                       const Satellite& satellite);

}  // namespace dishaim
