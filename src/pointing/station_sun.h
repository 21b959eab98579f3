// The sun seen from one station, from the shared sun table, as the searches for the sun's times
// use it: at whole seconds, as the figures give it (sunPosition() counts time the same way), and
// in between with its rates, for Newton's method.
//
// A search finds when something turns true (the sun within a limit of a satellite, past an
// azimuth) to a small fraction of a second, and then the whole second the figures give: the first
// second after that instant, or, for an instant within the figures' own rounding of a whole
// second (the Julian day a double holds is good to 40 µs), the sun at that second decides.
#pragma once

#include <chrono>
#include <cmath>

#include "pointing/station.h"
#include "pointing/sun_table.h"
#include "pointing/universal_time.h"
#include "pointing/vector3.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

// An instant as the searches count time: a whole second and seconds after it.
struct Moment {
    UtcSeconds base;
    double afterS = 0;
};

// The whole numbers nearest and next below a count of seconds well inside a long long, as
// std::llround() and std::floor() give them, by truncation, which needs no call into the C
// library: the searches round many times for each station.
inline long long nearestWhole(double value) {
    const auto truncated = static_cast<long long>(value);
    const double rest = value - static_cast<double>(truncated);  // exact
    return truncated + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}
inline long long wholeBelow(double value) {
    const auto truncated = static_cast<long long>(value);
    return static_cast<double>(truncated) > value ? truncated - 1 : truncated;
}

// The whole second nearest a moment.
inline UtcSeconds nearestSecond(const Moment& moment) {
    return moment.base + std::chrono::seconds{nearestWhole(moment.afterS)};
}

// The first whole second from which `holds` is true, where it turns true once, at `turn` (known
// to well under 0.1 ms).
template <typename Holds>
UtcSeconds firstSecondFrom(const Moment& turn, Holds holds) {
    constexpr double kRoundingS = 1e-4;
    const long long nearestS = nearestWhole(turn.afterS);
    const auto nearest = static_cast<double>(nearestS);
    const UtcSeconds second = turn.base + std::chrono::seconds{nearestS};
    if (std::fabs(turn.afterS - nearest) < kRoundingS) {
        return holds(second) ? second : second + std::chrono::seconds{1};
    }
    return nearest < turn.afterS ? second + std::chrono::seconds{1} : second;
}

// The station-to-sun vector and its first two rates.
struct SunSeen {
    Vector3 toSunKm;
    Vector3 velocityKmPerS;
    Vector3 accelerationKmPerS2;
};

class StationSun {
  public:
    StationSun(SunTable& table, const Station& station);

    // From the station toward the sun at a whole second, km.
    Vector3 toSunKm(UtcSeconds instant) const;
    // At any moment, with its rates.
    SunSeen seenAt(const Moment& moment) const;

    const Vector3& positionKm() const { return positionKm_; }
    SunTable& table() const { return table_; }

  private:
    SunTable& table_;
    Vector3 positionKm_;
};

// The sun seen from the station within half an hour of an instant: the table's slow part there
// carried on by its rates (it moves a degree a day), and the earth's steady turn exact (by
// Taylor's series over the half hour), so that the many looks a search takes near one instant
// cost a few dozen operations each. It agrees with the table to under 1e-10°; further out it
// asks the table.
class TurnSun {
  public:
    TurnSun(const StationSun& sun, UtcSeconds centre);

    UtcSeconds centre() const { return centre_; }
    // `afterS` seconds after the centre, with its rates.
    SunSeen seenAt(double afterS) const;
    // At a whole second, as the figures count time (see daysFromJ2000).
    Vector3 toSunKm(UtcSeconds instant) const;

  private:
    struct Turned {
        Vector3 positionKm;
        double cosine;  // of the earth's turn since the centre's steady turn, plus that
        double sine;
    };
    Turned turnedAt(double afterS) const;

    const StationSun& sun_;
    UtcSeconds centre_;
    double centreDays_;
    Vector3 slowKm_;  // the slow part at the centre, and its rates per second
    Vector3 slowRate_;
    Vector3 slowBend_;
    double cosTurn_;  // of the steady turn at the centre
    double sinTurn_;
};

// The days from J2000.0 of a moment.
double daysFromJ2000(const Moment& moment);

}  // namespace dishaim::pointing
