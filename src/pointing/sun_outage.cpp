#include "pointing/sun_outage.h"

#include <algorithm>
#include <cmath>

#include "pointing/angles.h"
#include "pointing/look_geometry.h"
#include "pointing/sun_position.h"

namespace dishaim::pointing {

namespace {

using std::chrono::seconds;

// The sun turns about the earth's axis by at most 0.2507° a minute as seen from the ground, so
// its distance from a fixed direction changes no faster than this: the scan leaps over the time
// it needs to come near.
constexpr double kSunMaxRateDegPerSecond = 0.0042;
constexpr seconds kNearStep{10};

// The season's months: [first month, month after the last).
constexpr unsigned kSpringSeasonMonths[2] = {2, 5};
constexpr unsigned kAutumnSeasonMonths[2] = {8, 11};

double separationDeg(const Station& station, const Vector3& toward, UtcSeconds instant) {
    return degrees(angleBetween(sunPosition(station, instant).direction, toward));
}

// The instant in (before, after] when the separation crosses `limitDeg`, to the second; `inside`
// says which side `after` is on.
UtcSeconds limitCrossing(const Station& station, const Vector3& toward, double limitDeg,
                         UtcSeconds before, UtcSeconds after, bool afterInside) {
    while (after - before > seconds{1}) {
        const UtcSeconds middle = before + (after - before) / 2;
        const bool inside = separationDeg(station, toward, middle) <= limitDeg;
        (inside == afterInside ? after : before) = middle;
    }
    return after;
}

// The closest approach within a step of `near`, by golden-section search, to the second.
UtcSeconds closestApproach(const Station& station, const Vector3& toward, UtcSeconds near) {
    double low = -static_cast<double>(kNearStep.count());
    double high = static_cast<double>(kNearStep.count());
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    auto at = [&](double offset) {
        return separationDeg(station, toward, near + seconds{std::lround(offset)});
    };
    while (high - low > 1.0) {
        const double left = high - ratio * (high - low);
        const double right = low + ratio * (high - low);
        if (at(left) < at(right)) {
            high = right;
        } else {
            low = left;
        }
    }
    return near + seconds{std::lround((low + high) / 2.0)};
}

OutageSeason season(int year, const unsigned (&months)[2]) {
    const std::chrono::year y{year};
    return {std::chrono::sys_days{y / std::chrono::month{months[0]} / 1},
            std::chrono::sys_days{y / std::chrono::month{months[1]} / 1}};
}

}  // namespace

double outageLimitDeg(double beamWidthDeg) {
    return beamWidthDeg / 2.0 + kSunRadiusDeg;
}

std::vector<SunOutage> sunOutages(const Station& station, double satelliteLongitudeDeg,
                                  double limitDeg, UtcSeconds from, UtcSeconds until) {
    const LookGeometry look = lookGeometry(station, satelliteLongitudeDeg);
    std::vector<SunOutage> outages;
    if (look.elevationDeg <= 0) return outages;
    const Vector3& toward = look.lineOfSight;

    UtcSeconds before = from;
    UtcSeconds t = from;
    while (t < until) {
        const double separation = separationDeg(station, toward, t);
        if (separation > limitDeg) {
            before = t;
            const auto leap =
                static_cast<long long>((separation - limitDeg) / kSunMaxRateDegPerSecond);
            t += std::max(kNearStep, seconds{leap});
            continue;
        }
        SunOutage outage;
        outage.start = t == from ? t : limitCrossing(station, toward, limitDeg, before, t, true);
        UtcSeconds nearest = t;
        double nearestSeparation = separation;
        UtcSeconds inside = t;
        UtcSeconds next = t + kNearStep;
        bool left = false;
        for (; next < until; next += kNearStep) {
            const double nextSeparation = separationDeg(station, toward, next);
            left = nextSeparation > limitDeg;
            if (left) break;
            inside = next;
            if (nextSeparation < nearestSeparation) {
                nearest = next;
                nearestSeparation = nextSeparation;
            }
        }
        // An outage still under way at the span's end is cut there.
        outage.end = left ? limitCrossing(station, toward, limitDeg, inside, next, false) : until;
        outage.peak = closestApproach(station, toward, nearest);
        outage.minSeparationDeg = separationDeg(station, toward, outage.peak);
        outages.push_back(outage);
        before = next;
        t = next;
    }
    return outages;
}

std::vector<OutageSeason> comingOutageSeasons(const CalendarDate& date) {
    const UtcSeconds day = startOfDayUtc(date);
    std::vector<OutageSeason> seasons;
    for (int year = date.year; seasons.size() < 2; ++year) {
        for (const OutageSeason candidate :
             {season(year, kSpringSeasonMonths), season(year, kAutumnSeasonMonths)}) {
            if (candidate.until > day && seasons.size() < 2) seasons.push_back(candidate);
        }
    }
    return seasons;
}

}  // namespace dishaim::pointing
