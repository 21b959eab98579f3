/*
 * Works out everything about aiming at one satellite from one station and words the warnings. The
 * public overloads turn a calendar date into a decimal year where needed and meet in
 * figuresWithField, which computes the station's position once, derives the look angles and the
 * magnetic field from it, then judges the finished figures against the header's thresholds. No
 * warning stops the computation: a satellite below the horizon or a year outside the model still
 * yields a full set of figures, so callers must look at visible, compassUsable and warnings.
 */
#include "pointing/pointing_figures.h"

#include <cmath>

#include "pointing/angles.h"
#include "pointing/lnb_skew.h"
#include "pointing/look_geometry.h"
#include "pointing/magnetic_field.h"
#include "pointing/refraction.h"
#include "pointing/wgs84.h"
#include "pointing/wmm2025_coefficients.h"

namespace dishaim::pointing {

namespace {

PointingFigures figuresWithField(const Station& station, double satelliteLongitudeDeg,
                                 double decimalYear, MagneticFieldByDate& magneticField) {
    // The station's place, once for the look angles and the magnetic field.
    const Vector3 positionKm = earthFixedPosition(station);
    const LookGeometry geometry = lookGeometry(station, positionKm, satelliteLongitudeDeg);
    const MagneticModel& model = magneticField.model();

    PointingFigures figures;
    figures.trueAzimuthDeg = geometry.trueAzimuthDeg;
    figures.elevationDeg = geometry.elevationDeg;
    figures.apparentElevationDeg = apparentElevationDeg(geometry.elevationDeg);
    const GeomagneticField field = magneticField.at(station, positionKm, decimalYear);
    figures.magneticDeclinationDeg = field.declinationDeg;
    // Only the north and east parts count, since a level needle does not follow the vertical one:
    // 3,000 and 4,000 nT give 5,000 nT, usable but with a caution.
    figures.horizontalFieldNt = std::hypot(field.northNt, field.eastNt);
    figures.compassUsable = figures.horizontalFieldNt >= kCompassUnreliableBelowNt;
    // East declination is subtracted, which can leave the turn: 5° true with 12° east gives -7°,
    // wrapped to 353°. The heading is filled in even when compassUsable is false.
    figures.magneticAzimuthDeg =
        withinOneTurn(geometry.trueAzimuthDeg - figures.magneticDeclinationDeg);
    figures.lnbSkewDeg = lnbSkewDeg(station, geometry.lineOfSight);
    figures.slantRangeKm = geometry.slantRangeKm;
    figures.oneWayDelayMs = oneWayDelayMs(geometry.slantRangeKm);
    // Judged by the geometric elevation, not the apparent one: at -0.3° refraction lifts the
    // satellite to about 0.2°, yet it counts as not visible. Exactly 0° is not visible either.
    figures.visible = geometry.elevationDeg > 0;
    figures.lineOfSight = geometry.lineOfSight;

    if (!withinModelSpan(model, decimalYear)) {
        figures.warnings.push_back(PointingWarning::dateOutsideMagneticModel);
    }
    // At most one elevation warning is given, so the stricter limit must be tested first: 4° is
    // under both limits and would otherwise be reported as merely below 10°.
    if (!figures.visible) {
        figures.warnings.push_back(PointingWarning::belowHorizon);
    } else if (figures.elevationDeg < kVeryLowElevationDeg) {
        figures.warnings.push_back(PointingWarning::elevationBelow5);
    } else if (figures.elevationDeg < kLowElevationDeg) {
        figures.warnings.push_back(PointingWarning::elevationBelow10);
    }
    if (!figures.compassUsable) {
        figures.warnings.push_back(PointingWarning::compassUnreliable);
    } else if (figures.horizontalFieldNt < kCompassCautionBelowNt) {
        figures.warnings.push_back(PointingWarning::compassCaution);
    }
    // The remainder is the signed distance to the nearest multiple of 180°, so one test covers
    // north and south: 359.5° gives -0.5° and 180.4° gives 0.4°, both inside the zone, while 90°
    // stays far out.
    const double fromMeridian = std::fabs(std::remainder(figures.trueAzimuthDeg, 180.0));
    if (figures.visible && fromMeridian < kSkewSignFlipZoneDeg) {
        figures.warnings.push_back(PointingWarning::skewSignFlips);
    }
    return figures;
}

}  // namespace

PointingFigures pointingFigures(const Station& station, double satelliteLongitudeDeg,
                                double decimalYear) {
    // Made anew for each call, so nothing carries over between stations; a long run should pass
    // its own field to the last overload.
    MagneticFieldByDate field(kWorldMagneticModel2025);
    return figuresWithField(station, satelliteLongitudeDeg, decimalYear, field);
}

PointingFigures pointingFigures(const Station& station, double satelliteLongitudeDeg,
                                const CalendarDate& date) {
    return pointingFigures(station, satelliteLongitudeDeg, decimalYear(date));
}

// The caller's field also supplies the model whose span decides the date warning.
PointingFigures pointingFigures(const Station& station, double satelliteLongitudeDeg,
                                const CalendarDate& date, MagneticFieldByDate& field) {
    return figuresWithField(station, satelliteLongitudeDeg, decimalYear(date), field);
}

std::string_view warningText(PointingWarning warning) {
    // Without a default label, compilers can point out an enumerator that has no text; the empty
    // return serves values outside the enumeration.
    switch (warning) {
        case PointingWarning::dateOutsideMagneticModel:
            return "the date is outside the World Magnetic Model 2025's span (2025.0 to 2030.0): "
                   "the declination and the magnetic azimuth are extrapolated and may be off";
        case PointingWarning::belowHorizon:
            return "the satellite is below the horizon: it cannot be received from this station";
        case PointingWarning::elevationBelow10:
            return "the elevation is below 10°: trees, buildings and hills near the horizon "
                   "easily block the line of sight; check it before mounting the dish";
        case PointingWarning::elevationBelow5:
            return "the elevation is below 5°: ground clutter and the long path through the "
                   "weather weaken the signal and make it flicker; a clear horizon and a larger "
                   "dish are needed";
        case PointingWarning::compassUnreliable:
            return "the horizontal magnetic field here is under 2,000 nT, where the World "
                   "Magnetic Model's report calls a compass unreliable: no compass heading is "
                   "given; aim by the true azimuth (the sun's time, a landmark or a map)";
        case PointingWarning::compassCaution:
            return "the horizontal magnetic field here is under 6,000 nT: a compass may be off "
                   "by several degrees; check its heading against the true azimuth";
        case PointingWarning::skewSignFlips:
            return "the satellite stands within 1° of due south or north, where the LNB skew "
                   "changes sign: a small error in the station's position turns it the other "
                   "way; the skew is small, so set it by the signal";
    }
    return "";
}

}  // namespace dishaim::pointing
