// The shadow method: the instants when the sun's azimuth equals the satellite's, so that the
// shadow of a vertical stick points straight away from the satellite. At those instants an
// installer who faces the sun (or lays the dish's arm along the shadow) faces the satellite's
// azimuth with no compass at all.
#pragma once

#include <vector>

#include "pointing/station.h"
#include "pointing/sun_table.h"
#include "pointing/universal_time.h"

namespace dishaim::pointing {

struct SunAlignment {
    UtcSeconds instant;      // to the second
    double sunElevationDeg;  // geometric; below 0 the sun is down and casts no shadow
};

// Every instant in [from, until) when the sun's azimuth seen from `station` passes
// `azimuthDeg` (clockwise from true north), in order: the first whole second past it. A sun that
// passes the zenith swings its azimuth through a half turn at once: that is no passage (one that
// moves 90° or more in the two-minute step, counted from `from`, that holds it). `table` is
// shared by every station of a run (see sun_table.h).
std::vector<SunAlignment> sunAlignments(const Station& station, double azimuthDeg, UtcSeconds from,
                                        UtcSeconds until, SunTable& table);
// The same with a table of its own.
std::vector<SunAlignment> sunAlignments(const Station& station, double azimuthDeg, UtcSeconds from,
                                        UtcSeconds until);

}  // namespace dishaim::pointing
