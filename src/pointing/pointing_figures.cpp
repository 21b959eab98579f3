#include "pointing/pointing_figures.h"

#include "pointing/angles.h"
#include "pointing/lnb_skew.h"
#include "pointing/look_geometry.h"
#include "pointing/magnetic_field.h"
#include "pointing/refraction.h"
#include "pointing/wmm2025_coefficients.h"

namespace dishaim::pointing {

PointingFigures pointingFigures(const Station& station, double satelliteLongitudeDeg,
                                double decimalYear) {
    const LookGeometry geometry = lookGeometry(station, satelliteLongitudeDeg);
    const MagneticModel& model = kWorldMagneticModel2025;

    PointingFigures figures;
    figures.trueAzimuthDeg = geometry.trueAzimuthDeg;
    figures.elevationDeg = geometry.elevationDeg;
    figures.apparentElevationDeg = apparentElevationDeg(geometry.elevationDeg);
    figures.magneticDeclinationDeg = geomagneticField(model, station, decimalYear).declinationDeg;
    figures.magneticAzimuthDeg =
        withinOneTurn(geometry.trueAzimuthDeg - figures.magneticDeclinationDeg);
    figures.lnbSkewDeg = lnbSkewDeg(station, satelliteLongitudeDeg);
    figures.slantRangeKm = geometry.slantRangeKm;
    figures.oneWayDelayMs = oneWayDelayMs(geometry.slantRangeKm);
    figures.visible = geometry.elevationDeg > 0;

    if (!withinModelSpan(model, decimalYear)) {
        figures.warnings.push_back(PointingWarning::dateOutsideMagneticModel);
    }
    if (!figures.visible) figures.warnings.push_back(PointingWarning::belowHorizon);
    return figures;
}

PointingFigures pointingFigures(const Station& station, double satelliteLongitudeDeg,
                                const CalendarDate& date) {
    return pointingFigures(station, satelliteLongitudeDeg, decimalYear(date));
}

std::string_view warningText(PointingWarning warning) {
    switch (warning) {
        case PointingWarning::dateOutsideMagneticModel:
            return "the date is outside the World Magnetic Model 2025's span (2025.0 to 2030.0): "
                   "the declination and the magnetic azimuth are extrapolated and may be off";
        case PointingWarning::belowHorizon:
            return "the satellite is below the horizon: it cannot be received from this station";
    }
    return "";
}

}  // namespace dishaim::pointing
