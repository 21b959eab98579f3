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

// How fast the sun's geocentric declination can move, over 1900 to 2100: its rate is under
// 0.396° a day (near the equinoxes) and changes by under 0.0079° a day each day (near the
// solstices, the moon's pull on the earth included); and how far the station's place on the
// earth shifts it: the sun's parallax, under 8.95" (0.0025°).
inline constexpr double kSunMaxDeclinationRateDegPerDay = 0.41;
inline constexpr double kSunMaxDeclinationBendDegPerDay2 = 0.0085;
inline constexpr double kSunMaxParallaxDeg = 0.0025;

// The sun's figures count time in days from J2000.0 (2000-01-01 12:00 UT), as a double holds the
// Julian day less 2,451,545.
double daysFromJ2000(UtcSeconds instant);

// The geocentric sun, split so that it can be tabulated: the earth-fixed position is
// `turnedBack(sunInSteadyFrameKm(days), steadyEarthTurnDeg(days))`. The steady turn is the
// linear part of Greenwich mean sidereal time (360.98564736629° a day); what is left, the sun's
// place on the true equator of date turned back by the rest of the apparent sidereal time (its
// quadratic term and the equation of the equinoxes), moves about a degree a day.
inline constexpr double kSteadyEarthTurnDegPerDay = 360.98564736629;
double steadyEarthTurnDeg(double daysFromJ2000);  // not reduced to one turn
Vector3 sunInSteadyFrameKm(double daysFromJ2000);
Vector3 earthFixedSunKm(double daysFromJ2000);

// `v` turned about the earth's axis by -`turnDeg`: from a frame turned by `turnDeg` east of the
// earth-fixed one into the earth-fixed one.
Vector3 turnedBack(const Vector3& v, double turnDeg);

// The sun at the earth-fixed vector `toSunKm` from the station, in its horizon.
SunPosition seenFrom(const Station& station, const Vector3& toSunKm);

}  // namespace dishaim::pointing
