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

std::string instant(pointing::UtcSeconds at) {
    return pointing::utcIsoMinuteText(at);
}

FieldRecords obstacles(const pointing::InstallationFigures& figures) {
    FieldRecords list;
    for (const pointing::ObstacleClearance& o : figures.obstacles) {
        const FieldValue height =
            std::isinf(o.maxHeightM) ? FieldValue(FieldNull{}) : FieldValue(rounded(o.maxHeightM));
        list.records.push_back({
            {"",   "distance_m", rounded(o.distanceM)},
            {"", "max_height_m",               height},
        });
    }
    return list;
}

FieldRecords sunAlignments(const AimResult& result) {
    FieldRecords list;
    for (const pointing::SunAlignment& a : result.installation.sunAlignments) {
        list.records.push_back({
            {"",               "utc",                          instant(a.instant)},
            {"",             "local", isoMinuteText(result.localClock(a.instant))},
            {"", "sun_elevation_deg",                  rounded(a.sunElevationDeg)},
        });
    }
    return list;
}

FieldRecords sunOutages(const pointing::InstallationFigures& figures) {
    FieldRecords list;
    for (const pointing::SunOutage& o : figures.sunOutages) {
        list.records.push_back({
            {"",          "start_utc",            instant(o.start)},
            {"",            "end_utc",              instant(o.end)},
            {"",           "peak_utc",             instant(o.peak)},
            {"", "min_separation_deg", rounded(o.minSeparationDeg)},
        });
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
    return {
        {"station",    "latitude_deg",             exact(result.station.latitudeDeg)},
        {"station",    "longitude_deg",            exact(result.station.longitudeDeg)},
        {"station",    "name",                     std::move(name)},
        {"",           "satellite_longitude_deg",  exact(result.satelliteLongitudeDeg)},
        {"",           "date",                     pointing::isoDateText(result.date)},
        {"",           "true_azimuth_deg",         azimuth(f.trueAzimuthDeg)},
        {"",           "elevation_deg",            rounded(f.elevationDeg)},
        {"",           "apparent_elevation_deg",   rounded(f.apparentElevationDeg)},
        {"",           "magnetic_declination_deg", rounded(f.magneticDeclinationDeg)},
        {"",           "magnetic_azimuth_deg",     azimuth(f.magneticAzimuthDeg)},
        {"",           "horizontal_field_nt",      rounded(f.horizontalFieldNt, 0)},
        {"",           "compass_usable",           f.compassUsable},
        {"",           "lnb_skew_deg",             rounded(f.lnbSkewDeg)},
        {"",           "polarisation",             std::string(circular ? "circular" : "linear")},
        {"",           "skew_applies",             i.skewApplies},
        {"",           "slant_range_km",           rounded(f.slantRangeKm)},
        {"",           "one_way_delay_ms",         rounded(f.oneWayDelayMs)},
        {"",           "visible",                  f.visible},
        {"",           "offset_deg",               rounded(result.dish.offsetDeg)},
        {"",           "dish_face_elevation_deg",  rounded(i.face.faceElevationDeg)},
        {"",           "dish_diameter_m",          optional(result.dish.diameterM)},
        {"",           "frequency_ghz",            optional(result.dish.frequencyGHz)},
        {"",           "beamwidth_deg",            optional(i.beamWidthDeg)},
        {"",           "tolerance_deg",            optional(i.toleranceDeg)},
        {"",           "obstacles",                obstacles(i)},
        {"",           "time_zone",                result.timeZone},
        {"",           "sun_alignment",            sunAlignments(result)},
        {"",           "sun_outage_limit_deg",     rounded(i.outageLimitDeg)},
        {"",           "sun_outages",              sunOutages(i)},
        {"",           "warnings",                 result.warnings},
        {"model_1986", "azimuth_deg",              std::move(azimuth1986)},
        {"model_1986", "elevation_deg",            std::move(elevation1986)},
    };
    // clang-format on
}

}  // namespace dishaim
