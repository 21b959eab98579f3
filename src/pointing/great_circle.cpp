/*
 * Computes the distance in kilometres between two stations given in degrees, by the haversine
 * formula on a sphere.
 */
#include "pointing/great_circle.h"

#include <cmath>
#include <numbers>

namespace dishaim::pointing {

namespace {

constexpr double kMeanEarthRadiusKm = 6371.0088;  // the IUGG mean radius

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

double greatCircleKm(const Station& from, const Station& to) {
    // The haversine form, which stays accurate for short distances.
    const double halfLatitude = radians(to.latitudeDeg - from.latitudeDeg) / 2;
    const double halfLongitude = radians(to.longitudeDeg - from.longitudeDeg) / 2;
    const double a = std::sin(halfLatitude) * std::sin(halfLatitude) +
                     std::cos(radians(from.latitudeDeg)) * std::cos(radians(to.latitudeDeg)) *
                         std::sin(halfLongitude) * std::sin(halfLongitude);
    // For nearly opposite points rounding can lift the root above 1, where asin gives NaN, hence
    // the cap; at 1 the result is half the circumference, about 20,015 km.
    return 2 * kMeanEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace dishaim::pointing
