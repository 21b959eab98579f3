#include "pointing/magnetic_field.h"

#include <cmath>

#include "pointing/angles.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

namespace {

constexpr double kReferenceRadiusKm = 6371.2;

constexpr int termIndex(int degree, int order) {
    return degree * (degree + 1) / 2 + order;
}

}  // namespace

MagneticFieldByDate::MagneticFieldByDate(const MagneticModel& model) : model_(model) {
    for (int n = 2; n <= kMaxDegree; ++n) diagonalStep_[n] = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
    for (int n = 1; n <= kMaxDegree; ++n) {
        for (int m = 0; m < n; ++m) {
            const int k = termIndex(n, m);
            previousWeight_[k] = 2.0 * n - 1.0;
            beforeWeight_[k] = n >= m + 2 ? std::sqrt((n - 1.0) * (n - 1.0) - m * m) : 0.0;
            scale_[k] = 1.0 / std::sqrt(static_cast<double>(n * n - m * m));
        }
    }
}

void MagneticFieldByDate::carryTo(double decimalYear) {
    if (carried_ && carriedYear_ == decimalYear) return;
    const double years = decimalYear - model_.epoch;
    for (const GaussCoefficient& c : model_.coefficients) {
        g_[termIndex(c.degree, c.order)] = c.g + years * c.gPerYear;
        h_[termIndex(c.degree, c.order)] = c.h + years * c.hPerYear;
    }
    carried_ = true;
    carriedYear_ = decimalYear;
}

GeomagneticField MagneticFieldByDate::at(const Station& station, double decimalYear) {
    return at(station, earthFixedPosition(station), decimalYear);
}

GeomagneticField MagneticFieldByDate::at(const Station& station, const Vector3& positionKm,
                                         double decimalYear) {
    carryTo(decimalYear);
    // Geocentric spherical coordinates of the station.
    const Vector3& position = positionKm;
    const double equatorialDistance = std::hypot(position.x, position.y);
    const double radius = length(position);
    const double geocentricLatitude = std::atan2(position.z, equatorialDistance);
    const double cosColatitude = position.z / radius;
    const double sinColatitude = equatorialDistance / radius;
    const double longitude = radians(station.longitudeDeg);

    const double radiusRatio = kReferenceRadiusKm / radius;
    // Each order's sine and cosine, once for all coefficients, by turning on by the longitude,
    // each step exact to a rounding (a dozen steps keep them within 1e-15 of the C library's).
    std::array<double, kMaxDegree + 1> cosOrders = {};
    std::array<double, kMaxDegree + 1> sinOrders = {};
    const double cosLongitude = std::cos(longitude);
    const double sinLongitude = std::sin(longitude);
    cosOrders[0] = 1.0;
    for (int m = 1; m <= kMaxDegree; ++m) {
        cosOrders[m] = cosOrders[m - 1] * cosLongitude - sinOrders[m - 1] * sinLongitude;
        sinOrders[m] = sinOrders[m - 1] * cosLongitude + cosOrders[m - 1] * sinLongitude;
    }

    // The Schmidt semi-normalised associated Legendre functions P(n, m) of cos(colatitude), their
    // derivatives with respect to the colatitude, and P(n, m) / sin(colatitude) for m >= 1 (finite
    // at the poles, where the east component needs it), a degree at a time from the two before.
    Terms value;
    Terms derivative;
    Terms overSine;
    value[0] = 1.0;
    derivative[0] = 0.0;
    overSine[0] = 0.0;

    double north = 0;  // the field in the geocentric frame
    double east = 0;
    double down = 0;
    double radial = radiusRatio * radiusRatio;  // (a / r) to the power n + 2
    for (int n = 1; n <= kMaxDegree; ++n) {
        const int first = termIndex(n, 0);
        // Upward in degree for each order: a three-term recurrence that keeps the normalisation;
        // the order one below the degree has no term of two degrees before.
        const int last = first + n - 1;
        for (int k = first; k < last; ++k) {
            const int previous = k - n;
            const int before = previous - (n - 1);
            const double previousWeight = previousWeight_[k];
            const double beforeWeight = beforeWeight_[k];
            value[k] = scale_[k] * (previousWeight * cosColatitude * value[previous] -
                                    beforeWeight * value[before]);
            derivative[k] = scale_[k] * (previousWeight * (cosColatitude * derivative[previous] -
                                                           sinColatitude * value[previous]) -
                                         beforeWeight * derivative[before]);
            overSine[k] = scale_[k] * (previousWeight * cosColatitude * overSine[previous] -
                                       beforeWeight * overSine[before]);
        }
        {
            const int previous = last - n;
            const double previousWeight = previousWeight_[last];
            value[last] = scale_[last] * (previousWeight * cosColatitude * value[previous]);
            derivative[last] =
                scale_[last] * (previousWeight * (cosColatitude * derivative[previous] -
                                                  sinColatitude * value[previous]));
            overSine[last] = scale_[last] * (previousWeight * cosColatitude * overSine[previous]);
        }
        const int diagonal = first + n;
        const int previousDiagonal = first - 1;
        if (n == 1) {
            value[diagonal] = sinColatitude;
            derivative[diagonal] = cosColatitude;
            overSine[diagonal] = 1.0;
        } else {
            const double step = diagonalStep_[n];
            value[diagonal] = step * sinColatitude * value[previousDiagonal];
            derivative[diagonal] = step * (cosColatitude * value[previousDiagonal] +
                                           sinColatitude * derivative[previousDiagonal]);
            overSine[diagonal] = step * sinColatitude * overSine[previousDiagonal];
        }

        // The degree's terms, in the order of the model's coefficients.
        radial *= radiusRatio;
        const double radialDown = radial * (n + 1);
        for (int m = 0; m <= n; ++m) {
            const int k = first + m;
            const double g = g_[k];
            const double h = h_[k];
            const double inPhase = g * cosOrders[m] + h * sinOrders[m];
            // The derivative is with respect to the colatitude, which grows southward.
            north += radial * inPhase * derivative[k];
            if (m >= 1) east += radial * m * (g * sinOrders[m] - h * cosOrders[m]) * overSine[k];
            down -= radialDown * inPhase * value[k];
        }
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

bool withinModelSpan(const MagneticModel& model, double decimalYear) {
    return decimalYear >= model.epoch && decimalYear <= model.validUntil;
}

GeomagneticField geomagneticField(const MagneticModel& model, const Station& station,
                                  double decimalYear) {
    return MagneticFieldByDate(model).at(station, decimalYear);
}

}  // namespace dishaim::pointing
