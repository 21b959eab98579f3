#include "pointing/sun_outage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "pointing/angles.h"
#include "pointing/look_geometry.h"
#include "pointing/station_sun.h"
#include "pointing/sun_position.h"

namespace dishaim::pointing {

namespace {

using std::chrono::seconds;

// The sun can be within a limit L of a direction only while its hour angle H is near the
// direction's: the cosine of the separation is cos(a - b) - cos a cos b (1 - cos H) for the two
// declinations a and b, so 1 - cos H <= (1 - cos L) / (cos a cos b). The sun's declination stays
// under this; its hour angle turns against the direction's at least this fast; and a turn's
// meridian passage, or the guess at its closest approach, is within far less than the margin of
// the instant H is 0. A turn whose declination keeps further from the direction's than the limit
// over that reach of its passage passes the direction by.
constexpr double kSunFurthestDeclinationDeg = 24.0;
constexpr double kSlowestSolarTurnDegPerDay = 359.8;
constexpr seconds kTurnReachMargin{3600};
// A search that leaps to the first instant the sun can come near starts from the first turn
// whose reach can hold it; a meridian passage found from half a turn away is good to 15 s.
constexpr seconds kPassageError{120};

// Half a turn from its closest approach the sun is at least 147° from any direction a satellite
// is seen in (its declination and the satellite's are each under 24°): a limit below this is
// surely not met there, and the far side need not be looked at.
constexpr double kFarSideClearDeg = 140.0;
// Each side of a turn's closest approach, in seconds: the separation only grows there.
constexpr double kHalfTurnS = 43000.0;

// Newton's steps: the closest approach is good enough for the second nearest it once a step is
// this small; a limit's crossing once the step's own error estimate (the curvature over twice
// the slope, times the step squared) is; and no step leaps further than a search could need.
constexpr double kClosestSettledS = 2.0;
constexpr double kCrossingErrorS = 1e-5;
constexpr double kLongestStepS = 3600.0;
constexpr int kMostSteps = 60;
// Within this of the limit at its closest, the sun grazes it: the seconds around the closest
// approach are looked at one by one.
constexpr double kGrazingHalfWidthS = 3.0;
// The closest approach this near the middle of two whole seconds: both are looked at.
constexpr double kEvenlyBetweenS = 0.02;

// The season's months: [first month, month after the last).
constexpr unsigned kSpringSeasonMonths[2] = {2, 5};
constexpr unsigned kAutumnSeasonMonths[2] = {8, 11};

OutageSeason season(int year, const unsigned (&months)[2]) {
    const std::chrono::year y{year};
    return {std::chrono::sys_days{y / std::chrono::month{months[0]} / 1},
            std::chrono::sys_days{y / std::chrono::month{months[1]} / 1}};
}

// The cosine of the sun's separation from a fixed direction and its first two rates, per second.
struct Closeness {
    double cosine = 1;
    double rate = 0;
    double curve = 0;
};

Closeness closeness(const SunSeen& seen, const Vector3& toward) {
    const Vector3& r = seen.toSunKm;
    const Vector3& v = seen.velocityKmPerS;
    const Vector3& a = seen.accelerationKmPerS2;
    // The cosine is (r.u)/|r|; its rates by the quotient rule.
    const double inverse = 1.0 / length(r);
    const double along = dot(r, toward);
    const double alongRate = dot(v, toward);
    const double radial = dot(r, v) * inverse * inverse;  // |r|'/|r|
    const double cosine = along * inverse;
    const double rate = alongRate * inverse - cosine * radial;
    const double radialRate = (dot(v, v) + dot(r, a)) * inverse * inverse - 2.0 * radial * radial;
    const double curve = dot(a, toward) * inverse - 2.0 * alongRate * inverse * radial -
                         cosine * radialRate + cosine * radial * radial;
    return {cosine, rate, curve};
}

// One turn's closest approach: the sun over the half hour around it, when, the cosine there and
// its curvature, and the product of the cosines of the sun's and the direction's declinations,
// which scales the turn's arc.
struct Approach {
    TurnSun sun;
    Moment at;
    double cosine = 1;
    double curvature = 0;
    double declinationsCosine = 1;
};

// The station's view of the sun against the satellite's direction.
class Outages {
  public:
    Outages(SunTable& table, const Station& station, const Vector3& toward, double limitDeg)
        : sun_(table, station),
          toward_(toward),
          towardAcross_(std::hypot(toward.x, toward.y)),
          towardDeclinationDeg_(degrees(std::asin(toward.z))),
          limitDeg_(limitDeg),
          limitCosine_(std::cos(radians(limitDeg))),
          turnReach_(turnReach(limitDeg, towardDeclinationDeg_)) {}

    double separationDeg(UtcSeconds instant) const {
        return separationDeg(sun_.toSunKm(instant), toward_);
    }
    double separationDeg(const TurnSun& sun, UtcSeconds instant) const {
        return separationDeg(sun.toSunKm(instant), toward_);
    }
    bool inside(UtcSeconds instant) const { return separationDeg(instant) <= limitDeg_; }
    bool inside(const TurnSun& sun, UtcSeconds instant) const {
        return separationDeg(sun, instant) <= limitDeg_;
    }
    double limitCosine() const { return limitCosine_; }
    // How far from a turn's meridian passage the sun can be within the limit.
    seconds turnReach() const { return turnReach_; }
    // How near the sun's geocentric declination must come to the direction's: the limit, and
    // the most the station's place shifts the sun.
    double reachDeg() const { return limitDeg_ + kSunMaxParallaxDeg; }
    bool farSideClear() const { return limitDeg_ < kFarSideClearDeg; }

    // The instant of the turn nearest `instant` when the sun stands on the direction's meridian,
    // from how far east of it the sun is then and the earth's turn against the sun (a solar
    // day).
    UtcSeconds passageNear(UtcSeconds instant) const {
        const Vector3 toSun = sun_.toSunKm(instant);
        const double east = std::atan2(toward_.x * toSun.y - toward_.y * toSun.x,
                                       toward_.x * toSun.x + toward_.y * toSun.y);
        return nearestSecond({instant, east / (2.0 * std::numbers::pi) * kSecondsPerDay});
    }

    // The first second from `instant` on, before `until`, at which the sun can be within the
    // limit; and the first from `instant` on at which it cannot, else `until`.
    std::optional<UtcSeconds> firstReachable(UtcSeconds instant, UtcSeconds until) const {
        return sun_.table().firstReaching(instant, until, towardDeclinationDeg_, reachDeg());
    }
    UtcSeconds firstUnreachable(UtcSeconds instant, UtcSeconds until) const {
        return sun_.table().firstBeyondReach(instant, until, towardDeclinationDeg_, reachDeg());
    }

    Approach closestApproach(UtcSeconds guess) const {
        const TurnSun sun(sun_, guess);
        Moment moment{guess, 0.0};
        for (int step = 0;; ++step) {
            const SunSeen seen = sun.seenAt(moment.afterS);
            const Closeness c = closeness(seen, toward_);
            const double move = c.curve < 0
                                    ? std::clamp(-c.rate / c.curve, -kLongestStepS, kLongestStepS)
                                    : std::copysign(kLongestStepS, c.rate);
            moment.afterS += move;
            if (std::fabs(move) < kClosestSettledS || step == kMostSteps) {
                const Vector3& r = seen.toSunKm;
                const double sunAcross = std::sqrt(r.x * r.x + r.y * r.y) / length(r);
                return {sun, moment, c.cosine + move * (c.rate + 0.5 * move * c.curve), c.curve,
                        sunAcross * towardAcross_};
            }
        }
    }

    // The instant, as seconds after the closest approach's base, when the sun crosses the limit
    // on the side `side` (-1 before the closest approach, +1 after), where the sun is surely
    // outside at `farS`.
    double crossing(const Approach& closest, double side, double farS) const {
        // The guess: the turn's arc as a circle about the earth's axis, 1 - cos of the hour
        // angle's change being x - x^2/6 with x its half square.
        const double k = closest.declinationsCosine;
        const double shortfall = (closest.cosine - limitCosine_) / k;
        const double halfSquare = shortfall + shortfall * shortfall / 6.0;
        const double hourAngleRate = std::sqrt(-closest.curvature / k);
        double insideS = closest.at.afterS;
        double outsideS = farS;
        double atS = insideS + side * std::sqrt(2.0 * halfSquare) / hourAngleRate;
        for (int step = 0; step < kMostSteps; ++step) {
            if ((atS - insideS) * (atS - outsideS) >= 0) atS = (insideS + outsideS) / 2.0;
            const Closeness c = closeness(closest.sun.seenAt(atS), toward_);
            const double excess = c.cosine - limitCosine_;
            (excess >= 0 ? insideS : outsideS) = atS;
            if (c.rate == 0) continue;
            const double move = -excess / c.rate;
            atS += move;
            if (std::fabs(c.curve / (2.0 * c.rate)) * move * move < kCrossingErrorS &&
                (atS - insideS) * (atS - outsideS) < 0) {
                break;
            }
        }
        return atS;
    }

  private:
    static seconds turnReach(double limitDeg, double towardDeclinationDeg) {
        const double oneLessCosine =
            (1.0 - std::cos(radians(limitDeg))) / (std::cos(radians(kSunFurthestDeclinationDeg)) *
                                                   std::cos(radians(towardDeclinationDeg)));
        const double hourAngleDeg =
            oneLessCosine >= 2.0 ? 180.0 : degrees(std::acos(1.0 - oneLessCosine));
        return seconds{static_cast<long long>(
                   std::ceil(hourAngleDeg / kSlowestSolarTurnDegPerDay * kSecondsPerDay))} +
               kTurnReachMargin;
    }

    // The angle between the vectors, as angleBetween() gives it; under 5.7° (a tangent under 0.1)
    // by the arctangent's series, which is exact there to 1e-18.
    static double separationDeg(const Vector3& toSun, const Vector3& toward) {
        const double across = length(cross(toSun, toward));
        const double along = dot(toSun, toward);
        if (along <= 0 || across >= 0.1 * along) return degrees(std::atan2(across, along));
        // The odd reciprocals from 1/17 down to 1, the series' coefficients but for their signs.
        static constexpr double kOddReciprocals[] = {
            1.0 / 17, 1.0 / 15, 1.0 / 13, 1.0 / 11, 1.0 / 9, 1.0 / 7, 1.0 / 5, 1.0 / 3, 1.0};
        const double t = across / along;
        const double tt = t * t;
        double series = 1.0 / 19.0;
        for (const double reciprocal : kOddReciprocals) series = reciprocal - tt * series;
        return degrees(t * series);
    }

    StationSun sun_;
    Vector3 toward_;
    double towardAcross_;  // the direction's part at right angles to the earth's axis
    double towardDeclinationDeg_;
    double limitDeg_;
    double limitCosine_;
    seconds turnReach_;
};

// An outage as it is found, before the span cuts it.
constexpr double kUnknownDeg = 360.0;  // more than any separation
struct Found {
    UtcSeconds start;
    UtcSeconds peak;  // the closest approach so far, to the second
    double peakSeparationDeg = kUnknownDeg;
};

}  // namespace

double outageLimitDeg(double beamWidthDeg) {
    return beamWidthDeg / 2.0 + kSunRadiusDeg;
}

namespace {

// The outages in [from, until) at the end of `outages`.
void appendOutages(const Outages& view, UtcSeconds from, UtcSeconds until,
                   std::vector<SunOutage>& outages) {
    if (from >= until) return;
    auto inside = [&](UtcSeconds instant) { return view.inside(instant); };
    auto outside = [&](UtcSeconds instant) { return !view.inside(instant); };

    // Nothing to find where the sun cannot come near; an outage under way at `from` only where
    // it can be near then.
    const std::optional<UtcSeconds> firstNear = view.firstReachable(from, until);
    if (!firstNear) return;
    std::optional<Found> open;
    if (*firstNear == from && inside(from)) open = Found{from, from};
    auto close = [&](UtcSeconds end) {
        const UtcSeconds cut = std::min(end, until);
        if (open->start < cut) {
            const UtcSeconds peak = std::clamp(open->peak, open->start, cut - seconds{1});
            const double separation = peak == open->peak && open->peakSeparationDeg != kUnknownDeg
                                          ? open->peakSeparationDeg
                                          : view.separationDeg(peak);
            outages.push_back({open->start, cut, peak, separation});
        }
        open.reset();
    };
    auto notePeak = [&](const TurnSun& sun, UtcSeconds candidate) {
        if (candidate < open->start) return;
        const double separation = view.separationDeg(sun, candidate);
        if (separation < open->peakSeparationDeg) {
            open->peak = candidate;
            open->peakSeparationDeg = separation;
        }
    };

    // Turn by turn of the earth, from the one whose closest approach is nearest `from`, or
    // from the first instant the sun can come near. Where it can (from `reachable` until
    // `unreachable`) each turn is looked at; beyond, the turns pass the direction by, up to the
    // next instant it can.
    const seconds turnReach = view.turnReach();
    // The first turn whose reach can hold `instant`.
    auto firstTurnReaching = [&](UtcSeconds instant) {
        return view.passageNear(instant - turnReach + std::chrono::hours{12} - kPassageError);
    };
    UtcSeconds reachable = *firstNear;
    UtcSeconds guess = open ? view.passageNear(from) : firstTurnReaching(reachable);
    UtcSeconds unreachable = view.firstUnreachable(reachable, until);
    std::optional<UtcSeconds> previous;  // the turn before's closest approach
    while (guess - seconds{static_cast<long long>(kHalfTurnS)} - std::chrono::hours{1} < until) {
        if (!open && guess - turnReach >= unreachable) {
            const std::optional<UtcSeconds> start = view.firstReachable(guess - turnReach, until);
            if (!start) break;
            reachable = *start;
            unreachable = view.firstUnreachable(reachable, until);
        }
        if (!open && guess + turnReach < reachable) {
            guess = firstTurnReaching(reachable);
            previous.reset();
        }
        const Approach closest = view.closestApproach(guess);
        const UtcSeconds base = closest.at.base;
        const double closestS = closest.at.afterS;
        const UtcSeconds closestSecond = nearestSecond(closest.at);
        // The next turn's closest approach comes a solar day later, drifting as this one did.
        guess = closestSecond + std::chrono::days{1} +
                (previous ? closestSecond - *previous - std::chrono::days{1} : seconds{0});
        previous = closestSecond;
        const bool reaches = closest.cosine >= view.limitCosine();
        if (!open && !reaches) continue;
        auto insideNow = [&](UtcSeconds instant) { return view.inside(closest.sun, instant); };
        auto outsideNow = [&](UtcSeconds instant) { return !view.inside(closest.sun, instant); };
        const long long beforeS = wholeBelow(closestS);
        const UtcSeconds before = base + seconds{beforeS};
        const bool grazing = reaches && std::sqrt(2.0 * (closest.cosine - view.limitCosine()) /
                                                  -closest.curvature) < kGrazingHalfWidthS;
        if (grazing) {
            // A few seconds at most: each of them looked at.
            const seconds reach{static_cast<long long>(kGrazingHalfWidthS) + 1};
            for (UtcSeconds s = std::max(before - reach, from); s <= before + reach && s < until;
                 s += seconds{1}) {
                if (!open && insideNow(s)) open = Found{s, s};
                if (!open) continue;
                if (outsideNow(s)) {
                    close(s);
                } else {
                    notePeak(closest.sun, s);
                }
            }
            continue;
        }
        if (!open) {
            // The sun comes in between the far side of the turn (or `from`) and its closest
            // approach, unless a wide limit holds it there already.
            const double fromS = static_cast<double>((from - base).count());
            if (fromS > closestS) continue;  // on its way out, and outside at `from`
            const double wayInS = std::max(closestS - kHalfTurnS, fromS);
            const bool comesIn =
                wayInS == fromS || view.farSideClear() || outside(nearestSecond({base, wayInS}));
            const UtcSeconds start =
                comesIn ? firstSecondFrom({base, view.crossing(closest, -1.0, wayInS)}, insideNow)
                        : nearestSecond({base, wayInS});
            if (start >= until) break;
            open = Found{start, start};
        }
        // The turn's closest approach to the second: the second nearer it, or both when it is
        // close to halfway between them.
        const double fraction = closestS - static_cast<double>(beforeS);
        if (std::fabs(fraction - 0.5) < kEvenlyBetweenS) {
            notePeak(closest.sun, before);
            notePeak(closest.sun, before + seconds{1});
        } else {
            notePeak(closest.sun, fraction < 0.5 ? before : before + seconds{1});
        }
        const double wayOutS = closestS + kHalfTurnS;
        if (view.farSideClear() || outside(nearestSecond({base, wayOutS}))) {
            const UtcSeconds end =
                firstSecondFrom({base, view.crossing(closest, 1.0, wayOutS)}, outsideNow);
            close(end);
            if (end >= until) break;
        }
    }
    if (open) close(until);
}

}  // namespace

std::vector<SunOutage> sunOutages(const Station& station, double satelliteLongitudeDeg,
                                  double limitDeg, UtcSeconds from, UtcSeconds until,
                                  SunTable& table) {
    const LookGeometry look = lookGeometry(station, satelliteLongitudeDeg);
    if (look.elevationDeg <= 0) return {};
    const OutageSeason span{from, until};
    return sunOutagesAlong(station, look.lineOfSight, limitDeg, std::span{&span, 1}, table);
}

std::vector<SunOutage> sunOutagesAlong(const Station& station, const Vector3& lineOfSight,
                                       double limitDeg, std::span<const OutageSeason> spans,
                                       SunTable& table) {
    std::vector<SunOutage> outages;
    // A season holds a handful of outage days for a dish's limit: room for them at once.
    constexpr std::size_t kLikelyOutages = 16;
    outages.reserve(kLikelyOutages);
    const Outages view(table, station, lineOfSight, limitDeg);
    for (const OutageSeason& span : spans) appendOutages(view, span.from, span.until, outages);
    return outages;
}

std::vector<SunOutage> sunOutages(const Station& station, double satelliteLongitudeDeg,
                                  double limitDeg, UtcSeconds from, UtcSeconds until) {
    SunTable table;
    return sunOutages(station, satelliteLongitudeDeg, limitDeg, from, until, table);
}

std::array<OutageSeason, 2> comingOutageSeasons(const CalendarDate& date) {
    const UtcSeconds day = startOfDayUtc(date);
    const OutageSeason spring = season(date.year, kSpringSeasonMonths);
    const OutageSeason autumn = season(date.year, kAutumnSeasonMonths);
    if (spring.until > day) return {spring, autumn};
    const OutageSeason nextSpring = season(date.year + 1, kSpringSeasonMonths);
    if (autumn.until > day) return {autumn, nextSpring};
    return {nextSpring, season(date.year + 1, kAutumnSeasonMonths)};
}

}  // namespace dishaim::pointing
