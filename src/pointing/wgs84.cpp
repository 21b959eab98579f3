/*
 * Places stations and geostationary satellites in one earth-fixed frame and turns a vector of that
 * frame into azimuth and elevation. A station's position and its horizon are both worked out from
 * its latitude and longitude. The direction to a satellite is the difference of the two positions,
 * projected on the station's horizon.
 */
#include "pointing/wgs84.h"

#include <cmath>

#include "pointing/angles.h"

namespace dishaim::pointing {

Vector3 earthFixedPosition(const Station& station) {
    const double latitude = radians(station.latitudeDeg);
    const double longitude = radians(station.longitudeDeg);
    const double eccentricitySquared = kWgs84Flattening * (2.0 - kWgs84Flattening);
    const double sinLatitude = std::sin(latitude);
    // The radius of curvature in the prime vertical.
    const double primeVertical =
        kWgs84SemiMajorAxisKm / std::sqrt(1.0 - eccentricitySquared * sinLatitude * sinLatitude);
    const double equatorialDistance = primeVertical * std::cos(latitude);
    // The factor on z is the flattening: a pole comes out 6356.752 km from the centre, a point on
    // the equator 6378.137 km.
    return {equatorialDistance * std::cos(longitude), equatorialDistance * std::sin(longitude),
            primeVertical * (1.0 - eccentricitySquared) * sinLatitude};
}

// At latitude 0, longitude 0 the rows are (0, 1, 0), (0, 0, 1) and (1, 0, 0). At a pole the
// longitude still decides which way is east.
LocalFrame localFrame(const Station& station) {
    const double latitude = radians(station.latitudeDeg);
    const double longitude = radians(station.longitudeDeg);
    const double sinLatitude = std::sin(latitude);
    const double cosLatitude = std::cos(latitude);
    const double sinLongitude = std::sin(longitude);
    const double cosLongitude = std::cos(longitude);
    // clang-format off
    return {
        {              -sinLongitude,                cosLongitude,         0.0},
        {-sinLatitude * cosLongitude, -sinLatitude * sinLongitude, cosLatitude},
        { cosLatitude * cosLongitude,  cosLatitude * sinLongitude, sinLatitude},
    };
    // clang-format on
}

HorizonDirection horizonDirection(const LocalFrame& frame, const Vector3& toward) {
    const double east = dot(toward, frame.east);
    const double north = dot(toward, frame.north);
    const double up = dot(toward, frame.up);
    // East goes first into atan2 so that the angle runs clockwise from north: due west gives -90°,
    // brought to 270°. The length of `toward` cancels out, so it need not be a unit vector.
    return {withinOneTurn(degrees(std::atan2(east, north))),
            degrees(std::atan2(up, std::hypot(east, north)))};
}

Vector3 geostationaryPosition(double longitudeDeg) {
    const double longitude = radians(longitudeDeg);
    return {kGeostationaryRadiusKm * std::cos(longitude),
            kGeostationaryRadiusKm * std::sin(longitude), 0.0};
}

}  // namespace dishaim::pointing
