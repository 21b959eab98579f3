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

#include <array>

#include "pointing/station.h"
#include "pointing/vector3.h"
#include "pointing/wmm2025_coefficients.h"

namespace dishaim::pointing {

struct GeomagneticField {
    double northNt = 0;         // X, toward true north
    double eastNt = 0;          // Y
    double downNt = 0;          // Z
    double declinationDeg = 0;  // east positive
};

// The field of one model at many stations: the Legendre recurrences' weights, which depend on the
// degree and order alone, made once, and the coefficients carried to a date made once for all
// the stations asked for at that date in turn (a run of many sites mostly asks for one date).
class MagneticFieldByDate {
  public:
    static constexpr int kMaxDegree = 12;

    explicit MagneticFieldByDate(const MagneticModel& model);

    GeomagneticField at(const Station& station, double decimalYear);
    // The same for the station at its earth-fixed `positionKm`, already worked out.
    GeomagneticField at(const Station& station, const Vector3& positionKm, double decimalYear);
    const MagneticModel& model() const { return model_; }

  private:
    // The functions, weights and coefficients of degree n and order m stand at n (n + 1) / 2 + m,
    // in the order of the model's coefficients (degree 0 first).
    static constexpr int kTerms = (kMaxDegree + 1) * (kMaxDegree + 2) / 2;
    using Terms = std::array<double, kTerms>;

    void carryTo(double decimalYear);

    const MagneticModel& model_;
    std::array<double, kMaxDegree + 1> diagonalStep_ = {};  // from P(n-1, n-1) to P(n, n)
    Terms previousWeight_ = {};                             // of P(n-1, m)
    Terms beforeWeight_ = {};                               // of P(n-2, m)
    Terms scale_ = {};                                      // of the whole step
    bool carried_ = false;
    double carriedYear_ = 0;
    Terms g_ = {};  // nT at carriedYear_
    Terms h_ = {};
};

// The field at one station and date (a MagneticFieldByDate made for the one answer).
GeomagneticField geomagneticField(const MagneticModel& model, const Station& station,
                                  double decimalYear);

// Whether `decimalYear` lies in the model's span.
bool withinModelSpan(const MagneticModel& model, double decimalYear);

}  // namespace dishaim::pointing
