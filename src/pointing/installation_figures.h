// Everything an installer sets and checks on a work order, for one station, one satellite and
// one day, beside the pointing figures: the dish's face and bracket for its offset, the beam
// width and the tolerance for its size and band, the obstacles it clears, whether the LNB skew
// applies, the shadow method's times and the sun outages of the coming spring and autumn.
//
// Pure, as the pointing figures are: the day's span in UTC is a parameter (the caller knows the
// local time zone), and nothing here reads a clock.
#pragma once

#include <optional>
#include <vector>

#include "pointing/calendar_date.h"
#include "pointing/offset_dish.h"
#include "pointing/pointing_figures.h"
#include "pointing/station.h"
#include "pointing/sun_alignment.h"
#include "pointing/sun_outage.h"
#include "pointing/sun_table.h"
#include "pointing/universal_time.h"

namespace dishaim::pointing {

// Linear polarisation needs the LNB turned by the skew; circular polarisation looks the same
// at any turn of the LNB.
enum class Polarisation { linear, circular };

struct Dish {
    double offsetDeg = 0;  // 0: a prime-focus dish
    std::optional<double> diameterM;
    std::optional<double> frequencyGHz;  // the beam is known only with both
    Polarisation polarisation = Polarisation::linear;
    std::vector<double> obstacleDistancesM;  // horizontal, toward the satellite
};

struct ObstacleClearance {
    double distanceM = 0;
    double maxHeightM = 0;  // above the dish; negative: below it; infinite: no limit
};

// The span of the day the shadow method's times are sought in, in UTC.
struct DaySpan {
    UtcSeconds from;
    UtcSeconds until;
};

struct InstallationFigures {
    DishFace face;
    std::optional<double> beamWidthDeg;  // both, or neither
    std::optional<double> toleranceDeg;
    std::vector<ObstacleClearance> obstacles;  // in the order given
    bool skewApplies = true;
    std::vector<SunAlignment> sunAlignments;  // none when the satellite is below the horizon
    double outageLimitDeg = 0;
    std::vector<SunOutage> sunOutages;      // in the coming spring and autumn
    std::vector<PointingWarning> warnings;  // the pointing figures' own, as they apply
};

// Beside `pointing`, the pointing figures of the same station and satellite on `date` (the day
// the outage seasons are counted from, and whose line of sight the outages are sought along);
// `day` is the span searched for the shadow method's times
// (that date's day in the local zone, say). `sun` is shared by every station of a run (see
// sun_table.h).
InstallationFigures installationFigures(const Station& station, const PointingFigures& pointing,
                                        const CalendarDate& date, const DaySpan& day,
                                        const Dish& dish, SunTable& sun);
// The same with a sun table of its own.
InstallationFigures installationFigures(const Station& station, const PointingFigures& pointing,
                                        const CalendarDate& date, const DaySpan& day,
                                        const Dish& dish);

}  // namespace dishaim::pointing
