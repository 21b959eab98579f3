#include "pointing/magnetic_field.h"

#include <array>
#include <cmath>

#include "pointing/angles.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

namespace {

constexpr int kMaxDegree = 12;
constexpr double kReferenceRadiusKm = 6371.2;

using Table = std::array<std::array<double, kMaxDegree + 1>, kMaxDegree + 1>;

// The Schmidt semi-normalised associated Legendre functions P(n, m) of cos(colatitude), their
// derivatives with respect to the colatitude, and P(n, m) / sin(colatitude) for m >= 1 (finite
// at the poles, where the east component needs it).
struct LegendreFunctions {
    Table value = {};
    Table derivative = {};
    Table overSine = {};
};

LegendreFunctions legendreFunctions(double cosColatitude, double sinColatitude) {
    LegendreFunctions f;
    f.value[0][0] = 1.0;
    f.value[1][1] = sinColatitude;
    f.derivative[1][1] = cosColatitude;
    f.overSine[1][1] = 1.0;
    for (int n = 2; n <= kMaxDegree; ++n) {
        const double step = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
        f.value[n][n] = step * sinColatitude * f.value[n - 1][n - 1];
        f.derivative[n][n] = step * (cosColatitude * f.value[n - 1][n - 1] +
                                     sinColatitude * f.derivative[n - 1][n - 1]);
        f.overSine[n][n] = step * sinColatitude * f.overSine[n - 1][n - 1];
    }
    // Upward in degree for each order: a three-term recurrence that keeps the normalisation.
    for (int m = 0; m < kMaxDegree; ++m) {
        for (int n = m + 1; n <= kMaxDegree; ++n) {
            const double previousWeight = 2.0 * n - 1.0;
            const double beforeWeight = n >= m + 2 ? std::sqrt((n - 1.0) * (n - 1.0) - m * m) : 0.0;
            const double scale = 1.0 / std::sqrt(static_cast<double>(n * n - m * m));
            const double before = n >= m + 2 ? f.value[n - 2][m] : 0.0;
            const double beforeDerivative = n >= m + 2 ? f.derivative[n - 2][m] : 0.0;
            const double beforeOverSine = n >= m + 2 ? f.overSine[n - 2][m] : 0.0;
            f.value[n][m] = scale * (previousWeight * cosColatitude * f.value[n - 1][m] -
                                     beforeWeight * before);
            f.derivative[n][m] = scale * (previousWeight * (cosColatitude * f.derivative[n - 1][m] -
                                                            sinColatitude * f.value[n - 1][m]) -
                                          beforeWeight * beforeDerivative);
            if (m >= 1) {
                f.overSine[n][m] = scale * (previousWeight * cosColatitude * f.overSine[n - 1][m] -
                                            beforeWeight * beforeOverSine);
            }
        }
    }
    return f;
}

}  // namespace

bool withinModelSpan(const MagneticModel& model, double decimalYear) {
    return decimalYear >= model.epoch && decimalYear <= model.validUntil;
}

GeomagneticField geomagneticField(const MagneticModel& model, const Station& station,
                                  double decimalYear) {
    // Geocentric spherical coordinates of the station.
    const Vector3 position = earthFixedPosition(station);
    const double equatorialDistance = std::hypot(position.x, position.y);
    const double radius = length(position);
    const double geocentricLatitude = std::atan2(position.z, equatorialDistance);
    const double cosColatitude = position.z / radius;
    const double sinColatitude = equatorialDistance / radius;
    const double longitude = radians(station.longitudeDeg);
    const LegendreFunctions legendre = legendreFunctions(cosColatitude, sinColatitude);

    const double years = decimalYear - model.epoch;
    const double radiusRatio = kReferenceRadiusKm / radius;
    // Each order's sine and cosine and each degree's radial factor, once for all coefficients:
    // the orders by turning on by the longitude, the factors by multiplying on, each step exact
    // to a rounding (a dozen steps keep them within 1e-15 of the C library's).
    std::array<double, kMaxDegree + 1> cosOrders = {};
    std::array<double, kMaxDegree + 1> sinOrders = {};
    std::array<double, kMaxDegree + 1> radials = {};
    const double cosLongitude = std::cos(longitude);
    const double sinLongitude = std::sin(longitude);
    cosOrders[0] = 1.0;
    radials[0] = radiusRatio * radiusRatio;
    for (int k = 1; k <= kMaxDegree; ++k) {
        cosOrders[k] = cosOrders[k - 1] * cosLongitude - sinOrders[k - 1] * sinLongitude;
        sinOrders[k] = sinOrders[k - 1] * cosLongitude + cosOrders[k - 1] * sinLongitude;
        radials[k] = radials[k - 1] * radiusRatio;
    }
    double north = 0;  // the field in the geocentric frame
    double east = 0;
    double down = 0;
    for (const GaussCoefficient& c : model.coefficients) {
        const int n = c.degree;
        const int m = c.order;
        const double g = c.g + years * c.gPerYear;
        const double h = c.h + years * c.hPerYear;
        const double cosOrder = cosOrders[m];
        const double sinOrder = sinOrders[m];
        const double radial = radials[n];
        const double inPhase = g * cosOrder + h * sinOrder;
        // The derivative is with respect to the colatitude, which grows southward.
        north += radial * inPhase * legendre.derivative[n][m];
        if (m >= 1) east += radial * m * (g * sinOrder - h * cosOrder) * legendre.overSine[n][m];
        down -= radial * (n + 1) * inPhase * legendre.value[n][m];
    }

    // Back to the geodetic frame: turn north and down by the latitude difference.
    const double tilt = geocentricLatitude - radians(station.latitudeDeg);
    GeomagneticField field;
    field.northNt = north * std::cos(tilt) - down * std::sin(tilt);
    field.eastNt = east;
    field.downNt = north * std::sin(tilt) + down * std::cos(tilt);
    field.declinationDeg = degrees(std::atan2(field.eastNt, field.northNt));
    return field;
}

}  // namespace dishaim::pointing
