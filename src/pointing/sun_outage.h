// Sun outages: around each equinox the sun passes behind the geostationary arc as seen from a
// station, and for a few minutes on a few days it stands in the dish's beam; its noise then
// drowns the signal. A station north of the equator sees the arc south of the celestial equator,
// so its outages come before the March equinox and after the September one; a station south of
// it, the other way round.
//
// An outage is a span when the sun's centre stands within a limit of the satellite's direction:
// half the dish's beam width plus the sun's own radius (the sun's disc touches the half-power
// beam), or 1° when the dish is not known. A larger dish has a narrower beam, so its outages are
// shorter and fewer.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "pointing/calendar_date.h"
#include "pointing/station.h"
#include "pointing/sun_table.h"
#include "pointing/universal_time.h"
#include "pointing/vector3.h"

namespace dishaim::pointing {

inline constexpr double kSunRadiusDeg = 0.267;
inline constexpr double kOutageLimitWithoutDishDeg = 1.0;

// The limit for a dish of `beamWidthDeg` (see beam_width.h).
double outageLimitDeg(double beamWidthDeg);

struct SunOutage {
    UtcSeconds start;  // the sun comes within the limit
    UtcSeconds end;    // and leaves it
    UtcSeconds peak;   // its closest approach
    double minSeparationDeg = 0;
};

// The outages in [from, until), in order, each to the whole second: from the first second the
// sun is within the limit to the first it is not (one under way at `from` starts there, one under
// way at `until` ends there), its closest approach the second of least separation. None when the
// satellite is below the horizon. `table` is shared by every station of a run (see sun_table.h).
std::vector<SunOutage> sunOutages(const Station& station, double satelliteLongitudeDeg,
                                  double limitDeg, UtcSeconds from, UtcSeconds until,
                                  SunTable& table);
// The same with a table of its own.
std::vector<SunOutage> sunOutages(const Station& station, double satelliteLongitudeDeg,
                                  double limitDeg, UtcSeconds from, UtcSeconds until);

// The months around an equinox in which outages can fall, for any station and any dish whose
// limit is under about 4°: 1 February to 1 May, and 1 August to 1 November.
struct OutageSeason {
    UtcSeconds from;
    UtcSeconds until;
};

// The season that has not yet ended at the start of `date` and the one after it: the coming
// spring and autumn (or autumn and spring), in order.
std::array<OutageSeason, 2> comingOutageSeasons(const CalendarDate& date);

// The outages in each of the spans (each [from, until), in order), one after another, of a
// satellite above the station's horizon along the unit vector `lineOfSight` (earth-fixed) from
// the station, as the look angles found it.
std::vector<SunOutage> sunOutagesAlong(const Station& station, const Vector3& lineOfSight,
                                       double limitDeg, std::span<const OutageSeason> spans,
                                       SunTable& table);

}  // namespace dishaim::pointing
