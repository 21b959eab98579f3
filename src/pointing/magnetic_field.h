// The main geomagnetic field of a spherical-harmonic model (the World Magnetic Model 2025) at a
// station on the WGS84 ellipsoid and a decimal year, and the magnetic declination it gives.
//
// As the model's technical report prescribes: the station's geodetic position is turned into
// geocentric spherical coordinates (radius, geocentric latitude, longitude); the coefficients are
// carried from the epoch to the date with their secular variation; the field is summed over
// degrees 1 to 12 with Schmidt semi-normalised associated Legendre functions and the reference
// radius 6371.2 km; and its north and down components are turned back through the angle between
// the geocentric and the geodetic latitude. The declination is the angle from true north to the
// field's horizontal part, east positive.
//
// The model is made for its span (2025.0 to 2030.0); outside it the figures are extrapolated.
// At the geographic poles the east component is taken in the limit, so the field stays finite.
#pragma once

#include "pointing/station.h"
#include "pointing/wmm2025_coefficients.h"

namespace dishaim::pointing {

struct GeomagneticField {
    double northNt = 0;         // X, toward true north
    double eastNt = 0;          // Y
    double downNt = 0;          // Z
    double declinationDeg = 0;  // east positive
};

GeomagneticField geomagneticField(const MagneticModel& model, const Station& station,
                                  double decimalYear);

// Whether `decimalYear` lies in the model's span.
bool withinModelSpan(const MagneticModel& model, double decimalYear);

}  // namespace dishaim::pointing
