// What `dishaim aim` answers, and the short table it prints for a person (aim_records.h writes
// it for scripts).
#pragma once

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

}  // namespace dishaim
