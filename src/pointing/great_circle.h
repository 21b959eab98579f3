// The distance between two stations over the earth's surface, on a sphere of the earth's mean
// radius: what "near" and "how far apart" mean for places and ZIP code positions, where a few
// tenths of a percent do not matter.
#pragma once

#include "pointing/station.h"

namespace dishaim::pointing {

double greatCircleKm(const Station& from, const Station& to);

}  // namespace dishaim::pointing
