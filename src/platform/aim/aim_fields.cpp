#include "platform/aim/aim_fields.h"

#include <cmath>

#include "platform/aim/number_texts.h"
#include "pointing/shown_values.h"

namespace dishaim {

namespace {

// Angles to 0.001° (azimuths rounded, then within [0, 360)), lengths to 0.001 m, the range to
// 0.001 km, the delay to 0.001 ms, the field to 1 nT, instants to the minute.
constexpr int kDecimals = 3;

FieldNumber rounded(double value, int decimals = kDecimals) {
    return {pointing::decimalText(value, decimals)};
}

FieldNumber azimuth(double value) {
    return rounded(pointing::roundedAzimuth(value, kDecimals));
}

FieldNumber exact(double value) {
    return {shortestText(value)};
}

FieldValue optional(const std::optional<double>& value) {
    if (!value) return FieldNull{};
    return rounded(*value);
}

FieldInstant instant(pointing::UtcSeconds at) {
    return {at};
}

// Fields moved into their list one by one: an initializer list would copy each value, lists of
// records and all.
template <typename... Fields>
std::vector<AimField> fieldList(Fields&&... fields) {
    std::vector<AimField> list;
    list.reserve(sizeof...(fields));
    (list.push_back(std::forward<Fields>(fields)), ...);
    return list;
}

FieldRecords obstacles(const pointing::InstallationFigures& figures) {
    FieldRecords list;
    list.records.reserve(figures.obstacles.size());
    for (const pointing::ObstacleClearance& o : figures.obstacles) {
        FieldValue height =
            std::isinf(o.maxHeightM) ? FieldValue(FieldNull{}) : FieldValue(rounded(o.maxHeightM));
        // clang-format off
        list.records.push_back(fieldList(
            AimField{"", "distance_m",   rounded(o.distanceM)},
            AimField{"", "max_height_m", std::move(height)}));
        // clang-format on
    }
    return list;
}

FieldRecords sunAlignments(const AimResult& result) {
    FieldRecords list;
    list.records.reserve(result.installation.sunAlignments.size());
    for (const pointing::SunAlignment& a : result.installation.sunAlignments) {
        // clang-format off
        list.records.push_back(fieldList(
            AimField{"", "utc",               instant(a.instant)},
            AimField{"", "local",             isoMinuteText(result.localClock(a.instant))},
            AimField{"", "sun_elevation_deg", rounded(a.sunElevationDeg)}));
        // clang-format on
    }
    return list;
}

FieldRecords sunOutages(const pointing::InstallationFigures& figures) {
    FieldRecords list;
    list.records.reserve(figures.sunOutages.size());
    for (const pointing::SunOutage& o : figures.sunOutages) {
        // clang-format off
        list.records.push_back(fieldList(
            AimField{"", "start_utc",          instant(o.start)},
            AimField{"", "end_utc",            instant(o.end)},
            AimField{"", "peak_utc",           instant(o.peak)},
            AimField{"", "min_separation_deg", rounded(o.minSeparationDeg)}));
        // clang-format on
    }
    return list;
}

}  // namespace

std::vector<AimField> aimFields(const AimResult& result) {
    const pointing::PointingFigures& f = result.figures;
    const pointing::InstallationFigures& i = result.installation;
    FieldValue name;
    if (result.stationName) name = *result.stationName;
    FieldValue azimuth1986;
    FieldValue elevation1986;
    if (result.model1986) {
        azimuth1986 = FieldNumber{shortestText(result.model1986->azimuthDeg)};
        elevation1986 = FieldNumber{shortestText(result.model1986->elevationDeg)};
    }
    const bool circular = result.dish.polarisation == pointing::Polarisation::circular;
    // clang-format off
    return fieldList(
        AimField{"station",    "latitude_deg",             exact(result.station.latitudeDeg)},
        AimField{"station",    "longitude_deg",            exact(result.station.longitudeDeg)},
        AimField{"station",    "name",                     std::move(name)},
        AimField{"",           "satellite_longitude_deg",  exact(result.satelliteLongitudeDeg)},
        AimField{"",           "date",                     pointing::isoDateText(result.date)},
        AimField{"",           "true_azimuth_deg",         azimuth(f.trueAzimuthDeg)},
        AimField{"",           "elevation_deg",            rounded(f.elevationDeg)},
        AimField{"",           "apparent_elevation_deg",   rounded(f.apparentElevationDeg)},
        AimField{"",           "magnetic_declination_deg", rounded(f.magneticDeclinationDeg)},
        AimField{"",           "magnetic_azimuth_deg",     azimuth(f.magneticAzimuthDeg)},
        AimField{"",           "horizontal_field_nt",      rounded(f.horizontalFieldNt, 0)},
        AimField{"",           "compass_usable",           f.compassUsable},
        AimField{"",           "lnb_skew_deg",             rounded(f.lnbSkewDeg)},
        AimField{"",           "polarisation",             std::string(circular ? "circular" : "linear")},
        AimField{"",           "skew_applies",             i.skewApplies},
        AimField{"",           "slant_range_km",           rounded(f.slantRangeKm)},
        AimField{"",           "one_way_delay_ms",         rounded(f.oneWayDelayMs)},
        AimField{"",           "visible",                  f.visible},
        AimField{"",           "offset_deg",               rounded(result.dish.offsetDeg)},
        AimField{"",           "dish_face_elevation_deg",  rounded(i.face.faceElevationDeg)},
        AimField{"",           "dish_diameter_m",          optional(result.dish.diameterM)},
        AimField{"",           "frequency_ghz",            optional(result.dish.frequencyGHz)},
        AimField{"",           "beamwidth_deg",            optional(i.beamWidthDeg)},
        AimField{"",           "tolerance_deg",            optional(i.toleranceDeg)},
        AimField{"",           "obstacles",                obstacles(i)},
        AimField{"",           "time_zone",                result.timeZone},
        AimField{"",           "sun_alignment",            sunAlignments(result)},
        AimField{"",           "sun_outage_limit_deg",     rounded(i.outageLimitDeg)},
        AimField{"",           "sun_outages",              sunOutages(i)},
        AimField{"",           "warnings",                 result.warnings},
        AimField{"model_1986", "azimuth_deg",              std::move(azimuth1986)},
        AimField{"model_1986", "elevation_deg",            std::move(elevation1986)});
    // clang-format on
}

}  // namespace dishaim
