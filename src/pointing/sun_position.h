// Where the sun stands as seen from a station at an instant, to about 0.004° from 1900 to 2100.
//
// The sun's apparent place by the low-precision solar coordinates of the astronomical almanacs
// (as Meeus gives them in Astronomical Algorithms, chapter 25, and NOAA's solar calculator uses
// them): the sun's geometric mean longitude and mean anomaly, the equation of the centre to three
// terms and the distance from the orbit's eccentricity, with the five largest periodic
// perturbations of the longitude (Meeus, Astronomical Formulae for Calculators), which bring the
// error from about 0.007° to about 0.003°. The nutation in longitude and obliquity to four terms
// (Meeus, chapter 22), the annual aberration and the obliquity of the ecliptic of date then give
// the apparent direction on the true equator of date. Greenwich apparent sidereal time (the mean
// sidereal time of Meeus eq. 12.4 and the equation of the equinoxes) turns it into the
// earth-fixed frame, and the sun's distance places the sun there, so the station's own place on
// the WGS84 ellipsoid gives the topocentric direction, parallax included. Left out: the sun's
// ecliptic latitude (under 0.0003°), the smaller perturbations, the difference between
// terrestrial and universal time (the sun moves 0.002° in 200 s) and polar motion.
#pragma once

#include "pointing/station.h"
#include "pointing/universal_time.h"
#include "pointing/vector3.h"

namespace dishaim::pointing {

struct SunPosition {
    double azimuthDeg = 0;    // clockwise from true north, [0, 360)
    double elevationDeg = 0;  // geometric: above the station's horizontal plane, no refraction
    Vector3 direction;        // unit vector from the station toward the sun, earth-fixed
};

SunPosition sunPosition(const Station& station, UtcSeconds instant);

}  // namespace dishaim::pointing
