// The figures of one `dishaim aim` answer as one list of named fields, in their order: the JSON
// object, the CSV header and the CSV row are all written from it, so a field added here is in
// each. The list is a function that tells a writer each field's name and value in turn, so a row
// is written straight from the answer, with nothing built for it on the way.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/aim/aim_report.h"
#include "platform/aim/local_time.h"
#include "pointing/shown_values.h"
#include "pointing/universal_time.h"

namespace dishaim {

// A number and how it is written out: rounded to `decimals` decimals ("201.313"), an azimuth so
// rounded and then within [0, 360), or, for a figure as it was given or as the 1986 program's
// single precision holds it, the shortest text that reads back as it ("38.9072").
struct FieldNumber {
    enum class Form : unsigned char { rounded, azimuth, shortest, shortestSingle };
    double value = 0;
    Form form = Form::rounded;
    int decimals = 0;
};

// The most bytes a number's text takes.
inline constexpr std::size_t kMostFieldNumberBytes = pointing::kMostDecimalTextBytes;

// The number's text at `at`, which has room for kMostFieldNumberBytes; where the text ends.
char* putFieldNumber(char* at, const FieldNumber& number);

// An instant, written as the minute nearest it in ISO 8601 UTC ("2026-06-01T18:42Z").
struct FieldInstant {
    pointing::UtcSeconds utc;
};

// A value that is not there for this answer (a dish's beam width without a dish): null.
struct FieldNull {};

// A value that may be missing: without it the JSON object writes null (`null`) or leaves the
// member out (`absent`, and a group whose fields are all absent is null); the CSV row leaves its
// cell empty either way.
template <typename Value>
struct MaybeField {
    enum class Missing : unsigned char { null, absent };
    std::optional<Value> value;
    Missing missing = Missing::null;
};

namespace aim_fields {

// Angles to 0.001° (azimuths rounded, then within [0, 360)), lengths to 0.001 m, the range to
// 0.001 km, the delay to 0.001 ms, the field to 1 nT, instants to the minute.
inline constexpr int kDecimals = 3;

inline FieldNumber rounded(double value, int decimals = kDecimals) {
    return {value, FieldNumber::Form::rounded, decimals};
}

inline FieldNumber azimuth(double value) {
    return {value, FieldNumber::Form::azimuth, kDecimals};
}

inline FieldNumber exact(double value) {
    return {value, FieldNumber::Form::shortest, 0};
}

inline FieldNumber single(float value) {
    return {value, FieldNumber::Form::shortestSingle, 0};
}

inline MaybeField<FieldNumber> roundedOrNull(const std::optional<double>& value) {
    if (!value) return {};
    return {rounded(*value)};
}

inline MaybeField<FieldNumber> singleOrAbsent(const std::optional<Angles1986>& angles,
                                              float Angles1986::*angle) {
    using Maybe = MaybeField<FieldNumber>;
    if (!angles) return {std::nullopt, Maybe::Missing::absent};
    return {single((*angles).*angle), Maybe::Missing::absent};
}

inline MaybeField<std::string_view> textOrAbsent(const std::optional<std::string>& text) {
    using Maybe = MaybeField<std::string_view>;
    if (!text) return {std::nullopt, Maybe::Missing::absent};
    return {std::string_view(*text), Maybe::Missing::absent};
}

}  // namespace aim_fields

// Every field, always the same names in the same order, whatever the answer holds, told to
// `fields` one after another:
//   fields.group(NAME) ... fields.endGroup(): the fields between are the JSON object NAME's;
//   fields.field(NAME, VALUE), VALUE a FieldNumber, a std::string_view, a bool, a FieldInstant,
//     FieldNull, a MaybeField of a number or a text, or the list of texts of the warnings;
//   fields.records(NAME, COUNT, RECORD): a list of COUNT records of the same fields, each told by
//     RECORD(recordFields, k) with recordFields.field as above (the obstacles, the sun's times).
template <typename Fields>
void writeAimFields(Fields& fields, const AimResult& result) {
    using namespace aim_fields;
    const pointing::PointingFigures& f = result.figures;
    const pointing::InstallationFigures& i = result.installation;
    const bool circular = result.dish.polarisation == pointing::Polarisation::circular;
    // clang-format off
    fields.group("station");
    fields.field("latitude_deg",             exact(result.station.latitudeDeg));
    fields.field("longitude_deg",            exact(result.station.longitudeDeg));
    fields.field("name",                     textOrAbsent(result.stationName));
    fields.endGroup();
    fields.field("satellite_longitude_deg",  exact(result.satelliteLongitudeDeg));
    const std::string date = pointing::isoDateText(result.date);
    fields.field("date",                     std::string_view(date));
    fields.field("true_azimuth_deg",         azimuth(f.trueAzimuthDeg));
    fields.field("elevation_deg",            rounded(f.elevationDeg));
    fields.field("apparent_elevation_deg",   rounded(f.apparentElevationDeg));
    fields.field("magnetic_declination_deg", rounded(f.magneticDeclinationDeg));
    fields.field("magnetic_azimuth_deg",     azimuth(f.magneticAzimuthDeg));
    fields.field("horizontal_field_nt",      rounded(f.horizontalFieldNt, 0));
    fields.field("compass_usable",           f.compassUsable);
    fields.field("lnb_skew_deg",             rounded(f.lnbSkewDeg));
    fields.field("polarisation",             std::string_view(circular ? "circular" : "linear"));
    fields.field("skew_applies",             i.skewApplies);
    fields.field("slant_range_km",           rounded(f.slantRangeKm));
    fields.field("one_way_delay_ms",         rounded(f.oneWayDelayMs));
    fields.field("visible",                  f.visible);
    fields.field("offset_deg",               rounded(result.dish.offsetDeg));
    fields.field("dish_face_elevation_deg",  rounded(i.face.faceElevationDeg));
    fields.field("dish_diameter_m",          roundedOrNull(result.dish.diameterM));
    fields.field("frequency_ghz",            roundedOrNull(result.dish.frequencyGHz));
    fields.field("beamwidth_deg",            roundedOrNull(i.beamWidthDeg));
    fields.field("tolerance_deg",            roundedOrNull(i.toleranceDeg));
    fields.records("obstacles", i.obstacles.size(), [&](auto& record, std::size_t k) {
        const pointing::ObstacleClearance& o = i.obstacles[k];
        record.field("distance_m",           rounded(o.distanceM));
        record.field("max_height_m",         std::isinf(o.maxHeightM)
                                                 ? MaybeField<FieldNumber>{}
                                                 : MaybeField<FieldNumber>{rounded(o.maxHeightM)});
    });
    fields.field("time_zone",                std::string_view(result.timeZone));
    fields.records("sun_alignment", i.sunAlignments.size(), [&](auto& record, std::size_t k) {
        const pointing::SunAlignment& a = i.sunAlignments[k];
        char local[kMostIsoMinuteBytes];
        const char* localEnd = putIsoMinuteText(local, result.localClock(a.instant));
        record.field("utc",                  FieldInstant{a.instant});
        record.field("local",                std::string_view(local, localEnd));
        record.field("sun_elevation_deg",    rounded(a.sunElevationDeg));
    });
    fields.field("sun_outage_limit_deg",     rounded(i.outageLimitDeg));
    fields.records("sun_outages", i.sunOutages.size(), [&](auto& record, std::size_t k) {
        const pointing::SunOutage& o = i.sunOutages[k];
        record.field("start_utc",            FieldInstant{o.start});
        record.field("end_utc",              FieldInstant{o.end});
        record.field("peak_utc",             FieldInstant{o.peak});
        record.field("min_separation_deg",   rounded(o.minSeparationDeg));
    });
    fields.field("warnings",                 result.warnings);
    fields.group("model_1986");
    fields.field("azimuth_deg",              singleOrAbsent(result.model1986, &Angles1986::azimuthDeg));
    fields.field("elevation_deg",            singleOrAbsent(result.model1986, &Angles1986::elevationDeg));
    fields.endGroup();
    // clang-format on
}

}  // namespace dishaim
