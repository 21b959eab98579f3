// What `dishaim aim` answers, and the short table it prints for a person (aim_records.h writes
// it for scripts).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/figures/model_1986.h"
#include "pointing/calendar_date.h"
#include "pointing/pointing_figures.h"
#include "pointing/station.h"

namespace dishaim {

struct AimResult {
    pointing::Station station;
    std::optional<std::string> stationName;  // "City, ST ZIP", when found by ZIP code or place
    double satelliteLongitudeDeg = 0;        // east positive
    pointing::CalendarDate date;
    pointing::PointingFigures figures;
    std::optional<Angles1986> model1986;  // none when the 1986 computation stops
    std::vector<std::string> warnings;    // every warning, the figures' own among them
};

// The table: one figure a line, its value and what it means.
std::string aimTable(const AimResult& result);

}  // namespace dishaim
