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
    return {value, FieldNumber::Form::rounded, decimals};
}

FieldNumber azimuth(double value) {
    return rounded(pointing::roundedAzimuth(value, kDecimals));
}

FieldNumber exact(double value) {
    return {value, FieldNumber::Form::shortest};
}

FieldNumber single(float value) {
    return {value, FieldNumber::Form::shortestSingle};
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

// A list of `count` records of the fields `record` gives for each of them, in order.
template <typename Record>
FieldRecords fieldRecords(std::size_t count, std::size_t width, Record record) {
    FieldRecords list;
    list.width = width;
    list.fields.reserve(count * width);
    for (std::size_t i = 0; i < count; ++i) record(i, list.fields);
    return list;
}

FieldRecords obstacles(const pointing::InstallationFigures& figures) {
    const auto& all = figures.obstacles;
    return fieldRecords(all.size(), 2, [&](std::size_t i, std::vector<AimField>& fields) {
        const pointing::ObstacleClearance& o = all[i];
        FieldValue height =
            std::isinf(o.maxHeightM) ? FieldValue(FieldNull{}) : FieldValue(rounded(o.maxHeightM));
        // clang-format off
        fields.push_back({"", "distance_m",   rounded(o.distanceM)});
        fields.push_back({"", "max_height_m", std::move(height)});
        // clang-format on
    });
}

FieldRecords sunAlignments(const AimResult& result) {
    const auto& all = result.installation.sunAlignments;
    return fieldRecords(all.size(), 3, [&](std::size_t i, std::vector<AimField>& fields) {
        const pointing::SunAlignment& a = all[i];
        // clang-format off
        fields.push_back({"", "utc",               instant(a.instant)});
        fields.push_back({"", "local",             isoMinuteText(result.localClock(a.instant))});
        fields.push_back({"", "sun_elevation_deg", rounded(a.sunElevationDeg)});
        // clang-format on
    });
}

FieldRecords sunOutages(const pointing::InstallationFigures& figures) {
    const auto& all = figures.sunOutages;
    return fieldRecords(all.size(), 4, [&](std::size_t i, std::vector<AimField>& fields) {
        const pointing::SunOutage& o = all[i];
        // clang-format off
        fields.push_back({"", "start_utc",          instant(o.start)});
        fields.push_back({"", "end_utc",            instant(o.end)});
        fields.push_back({"", "peak_utc",           instant(o.peak)});
        fields.push_back({"", "min_separation_deg", rounded(o.minSeparationDeg)});
        // clang-format on
    });
}

}  // namespace

void appendFieldNumber(std::string& out, const FieldNumber& number) {
    switch (number.form) {
        case FieldNumber::Form::rounded:
            pointing::appendDecimalText(out, number.value, number.decimals);
            return;
        case FieldNumber::Form::shortest:
            appendShortestText(out, number.value);
            return;
        case FieldNumber::Form::shortestSingle:
            appendShortestText(out, static_cast<float>(number.value));
            return;
    }
}

std::vector<AimField> aimFields(const AimResult& result) {
    const pointing::PointingFigures& f = result.figures;
    const pointing::InstallationFigures& i = result.installation;
    FieldValue name;
    if (result.stationName) name = *result.stationName;
    FieldValue azimuth1986;
    FieldValue elevation1986;
    if (result.model1986) {
        azimuth1986 = single(result.model1986->azimuthDeg);
        elevation1986 = single(result.model1986->elevationDeg);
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
