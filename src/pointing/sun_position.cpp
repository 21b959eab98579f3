#include "pointing/sun_position.h"

#include <cmath>

#include "pointing/angles.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

namespace {

constexpr double kJulianDayOfJ2000 = 2451545.0;
constexpr double kDaysPerJulianCentury = 36525.0;
constexpr double kAstronomicalUnitKm = 149597870.7;
constexpr double kDegreesPerArcsecond = 1.0 / 3600.0;

double sinDeg(double angleDeg) {
    return std::sin(radians(angleDeg));
}
double cosDeg(double angleDeg) {
    return std::cos(radians(angleDeg));
}

// The largest periodic perturbations of the sun's longitude: by Venus (two terms), by Jupiter,
// by the moon (the earth's monthly swing about the earth-moon barycentre) and a long-period term,
// each under 0.002°; their arguments count Julian centuries from 1900.0.
double perturbationsDeg(double centuriesFromJ2000) {
    const double t = centuriesFromJ2000 + 1.0;
    const double venus = 153.23 + 22518.7541 * t;
    const double venusTwice = 216.57 + 45037.5082 * t;
    const double jupiter = 312.69 + 32964.3577 * t;
    const double moon = 350.74 + t * (445267.1142 - t * 0.00144);
    const double longPeriod = 231.19 + 20.20 * t;
    return 0.00134 * cosDeg(venus) + 0.00154 * cosDeg(venusTwice) + 0.00200 * cosDeg(jupiter) +
           0.00179 * sinDeg(moon) + 0.00178 * sinDeg(longPeriod);
}

// The sun's place on the true equator and equinox of date, and its distance.
struct ApparentPlace {
    Vector3 direction;  // unit vector, x toward the true equinox, z toward the celestial pole
    double distanceAu = 0;
    double nutationInLongitudeDeg = 0;
    double obliquityDeg = 0;
};

ApparentPlace apparentPlace(double centuries) {
    const double t = centuries;
    const double meanLongitude = 280.46646 + t * (36000.76983 + t * 0.0003032);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - t * 0.0001537);
    const double eccentricity = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
    const double centre = (1.914602 - t * (0.004817 + t * 0.000014)) * sinDeg(meanAnomaly) +
                          (0.019993 - t * 0.000101) * sinDeg(2.0 * meanAnomaly) +
                          0.000289 * sinDeg(3.0 * meanAnomaly);
    const double trueLongitude = meanLongitude + centre + perturbationsDeg(t);
    const double trueAnomaly = meanAnomaly + centre;
    const double distanceAu = 1.000001018 * (1.0 - eccentricity * eccentricity) /
                              (1.0 + eccentricity * cosDeg(trueAnomaly));

    // The nutation's largest terms: the moon's node, and the sun's and moon's mean longitudes.
    const double node = 125.04452 - t * 1934.136261;
    const double sunLongitude = 280.4665 + t * 36000.7698;
    const double moonLongitude = 218.3165 + t * 481267.8813;
    const double nutationInLongitude =
        kDegreesPerArcsecond * (-17.20 * sinDeg(node) - 1.32 * sinDeg(2.0 * sunLongitude) -
                                0.23 * sinDeg(2.0 * moonLongitude) + 0.21 * sinDeg(2.0 * node));
    const double nutationInObliquity =
        kDegreesPerArcsecond * (9.20 * cosDeg(node) + 0.57 * cosDeg(2.0 * sunLongitude) +
                                0.10 * cosDeg(2.0 * moonLongitude) - 0.09 * cosDeg(2.0 * node));
    const double aberration = -20.4898 * kDegreesPerArcsecond / distanceAu;
    const double apparentLongitude = trueLongitude + nutationInLongitude + aberration;
    const double meanObliquity =
        23.0 + 26.0 / 60.0 +
        kDegreesPerArcsecond * (21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813)));
    const double obliquity = meanObliquity + nutationInObliquity;

    const double cosLongitude = cosDeg(apparentLongitude);
    const double sinLongitude = sinDeg(apparentLongitude);
    return {{cosLongitude, cosDeg(obliquity) * sinLongitude, sinDeg(obliquity) * sinLongitude},
            distanceAu,
            nutationInLongitude,
            obliquity};
}

}  // namespace

double daysFromJ2000(UtcSeconds instant) {
    return julianDay(instant) - kJulianDayOfJ2000;
}

double steadyEarthTurnDeg(double daysFromJ2000) {
    return 280.46061837 + kSteadyEarthTurnDegPerDay * daysFromJ2000;
}

// Greenwich apparent sidereal time less its steady part: the mean sidereal time's quadratic and
// cubic terms (Meeus eq. 12.4) and the equation of the equinoxes.
Vector3 sunInSteadyFrameKm(double daysFromJ2000) {
    const double t = daysFromJ2000 / kDaysPerJulianCentury;
    const ApparentPlace place = apparentPlace(t);
    const double slowTurn = t * t * (0.000387933 - t / 38710000.0) +
                            place.nutationInLongitudeDeg * cosDeg(place.obliquityDeg);
    return (place.distanceAu * kAstronomicalUnitKm) * turnedBack(place.direction, slowTurn);
}

Vector3 turnedBack(const Vector3& v, double turnDeg) {
    const double cosTurn = cosDeg(turnDeg);
    const double sinTurn = sinDeg(turnDeg);
    return {v.x * cosTurn + v.y * sinTurn, -v.x * sinTurn + v.y * cosTurn, v.z};
}

Vector3 earthFixedSunKm(double daysFromJ2000) {
    return turnedBack(sunInSteadyFrameKm(daysFromJ2000), steadyEarthTurnDeg(daysFromJ2000));
}

SunPosition seenFrom(const Station& station, const Vector3& toSunKm) {
    const HorizonDirection seen = horizonDirection(localFrame(station), toSunKm);
    return {seen.azimuthDeg, seen.elevationDeg, unit(toSunKm)};
}

SunPosition sunPosition(const Station& station, UtcSeconds instant) {
    return seenFrom(station, earthFixedSunKm(daysFromJ2000(instant)) - earthFixedPosition(station));
}

}  // namespace dishaim::pointing
