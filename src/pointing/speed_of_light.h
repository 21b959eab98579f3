// The speed of light in vacuum, which the signal's delay and its wavelength both come from.
#pragma once

namespace dishaim::pointing {

inline constexpr double kSpeedOfLightKmPerS = 299792.458;

}  // namespace dishaim::pointing
