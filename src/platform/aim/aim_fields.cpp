#include "platform/aim/aim_fields.h"

#include "platform/aim/number_texts.h"
#include "pointing/shown_values.h"

namespace dishaim {

namespace {

constexpr int kDecimals = 3;  // angles to 0.001°, the range to 0.001 km, the delay to 0.001 ms

FieldNumber rounded(double value) {
    return {pointing::decimalText(value, kDecimals)};
}

FieldNumber exact(double value) {
    return {shortestText(value)};
}

}  // namespace

std::vector<AimField> aimFields(const AimResult& result) {
    const pointing::PointingFigures& f = result.figures;
    FieldValue name;
    if (result.stationName) name = *result.stationName;
    FieldValue azimuth1986;
    FieldValue elevation1986;
    if (result.model1986) {
        azimuth1986 = FieldNumber{shortestText(result.model1986->azimuthDeg)};
        elevation1986 = FieldNumber{shortestText(result.model1986->elevationDeg)};
    }
    return {
        {   "station",             "latitude_deg",   exact(result.station.latitudeDeg)},
        {   "station",            "longitude_deg",  exact(result.station.longitudeDeg)},
        {   "station",                     "name",                     std::move(name)},
        {          "",  "satellite_longitude_deg", exact(result.satelliteLongitudeDeg)},
        {          "",                     "date",  pointing::isoDateText(result.date)},
        {          "",         "true_azimuth_deg",           rounded(f.trueAzimuthDeg)},
        {          "",            "elevation_deg",             rounded(f.elevationDeg)},
        {          "",   "apparent_elevation_deg",     rounded(f.apparentElevationDeg)},
        {          "", "magnetic_declination_deg",   rounded(f.magneticDeclinationDeg)},
        {          "",     "magnetic_azimuth_deg",       rounded(f.magneticAzimuthDeg)},
        {          "",             "lnb_skew_deg",               rounded(f.lnbSkewDeg)},
        {          "",           "slant_range_km",             rounded(f.slantRangeKm)},
        {          "",         "one_way_delay_ms",            rounded(f.oneWayDelayMs)},
        {          "",                  "visible",                           f.visible},
        {          "",                 "warnings",                     result.warnings},
        {"model_1986",              "azimuth_deg",              std::move(azimuth1986)},
        {"model_1986",            "elevation_deg",            std::move(elevation1986)},
    };
}

}  // namespace dishaim
