// Standard atmospheric refraction: how much higher the satellite appears than its geometric
// elevation.
//
// Sæmundsson's formula (Sky & Telescope, 1986; Meeus, Astronomical Algorithms, eq. 16.4), from
// the geometric (true) elevation h in degrees to the refraction R in arcminutes:
//     R = 1.02 / tan(h + 10.3 / (h + 5.11)),
// for the standard conditions of 101.0 kPa and 10 °C. It is an optical figure; a microwave link
// bends a little more in humid air, so it is a guide, not a correction to aim by.
// Below the horizon the formula soon loses its meaning (it grows without bound toward -5.11°,
// and the line of sight runs into the ground): for geometric elevations below -1° no refraction
// is applied and the apparent elevation is the geometric one. A satellite there is hidden anyway.
#pragma once

namespace dishaim::pointing {

// The refraction in degrees at a geometric elevation.
double refractionDeg(double geometricElevationDeg);

// The geometric elevation raised by the refraction.
double apparentElevationDeg(double geometricElevationDeg);

}  // namespace dishaim::pointing
