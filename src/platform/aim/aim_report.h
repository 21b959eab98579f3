// What `dishaim aim` prints: a short table for a person, or one JSON object for a script.
#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/aim/aim_request.h"
#include "platform/aim/local_time.h"
#include "platform/figures/model_1986.h"
#include "pointing/calendar_date.h"
#include "pointing/installation_figures.h"
#include "pointing/pointing_figures.h"
#include "pointing/station.h"

namespace dishaim {

struct AimResult {
    pointing::Station station;
    std::optional<std::string> stationName;  // "City, ST ZIP", when found by ZIP code or place
    double satelliteLongitudeDeg = 0;        // east positive
    pointing::CalendarDate date;
    pointing::PointingFigures figures;
    pointing::Dish dish;                         // as asked for
    std::vector<ObstacleDistance> obstacles;     // as given, in the order of the figures'
    pointing::InstallationFigures installation;  // beside the pointing figures
    std::string timeZone;                        // the zone's name, or its abbreviation
    std::function<LocalClock(pointing::UtcSeconds)> localClock;  // in that zone
    std::optional<Angles1986> model1986;  // none when the 1986 computation stops
    std::vector<std::string> warnings;    // every warning, the figures' own among them
};

// The table: one figure a line, its value and what it means.
std::string aimTable(const AimResult& result);

// One JSON object with exactly the fields station {latitude_deg, longitude_deg[, name]},
// satellite_longitude_deg, date, true_azimuth_deg, elevation_deg, apparent_elevation_deg,
// magnetic_declination_deg, magnetic_azimuth_deg, horizontal_field_nt, compass_usable,
// lnb_skew_deg, polarisation, skew_applies, slant_range_km, one_way_delay_ms, visible, offset_deg,
// dish_face_elevation_deg, dish_diameter_m, frequency_ghz, beamwidth_deg, tolerance_deg (the last
// four null without a dish), obstacles [{distance_m, max_height_m}], time_zone, sun_alignment
// [{utc, local, sun_elevation_deg}], sun_outage_limit_deg, sun_outages [{start_utc, end_utc,
// peak_utc, min_separation_deg}], warnings and model_1986 {azimuth_deg, elevation_deg} or null.
// Angles are given to 0.001° (azimuths rounded, then within [0, 360)), lengths to 0.001 m, the
// range to 0.001 km, the delay to 0.001 ms, the field to 1 nT, instants to the minute.
std::string aimJson(const AimResult& result);

// The shortest text that reads back as `value`: a given coordinate comes back as it was typed.
template <typename Number>
std::string shortest(Number value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value + Number(0));
    return std::string(buffer, end);
}

// The date as YYYY-MM-DD.
std::string isoDate(const pointing::CalendarDate& date);

}  // namespace dishaim
