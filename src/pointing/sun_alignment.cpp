#include "pointing/sun_alignment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pointing/angles.h"
#include "pointing/station_sun.h"
#include "pointing/sun_position.h"
#include "pointing/wgs84.h"

namespace dishaim::pointing {

namespace {

using std::chrono::seconds;

constexpr double kTurn = 2.0 * std::numbers::pi;

// A passage counts as a step by step search in two-minute steps from the span's start would
// count it: the sun's azimuth crosses the satellite's within a step and moves less than 90° over
// it. A sun that passes the zenith swings its azimuth through a half turn at once: that is no
// passage. Where the sun's way over the ground in a step is under 0.3 of its distance from the
// vertical, its azimuth moves less than 25° in the step: there is no doubt, and the step is not
// looked at.
constexpr seconds kStep{120};
constexpr double kWrapJumpDeg = 90.0;
constexpr double kSureStepShare = 0.3;

// Newton's steps end once the step's own error estimate (the curvature over twice the slope,
// times the step squared) is this small; a search that does not settle is dropped.
constexpr double kRootErrorS = 1e-5;
constexpr int kMostSteps = 40;
// Guesses this far beyond the span still look for a passage in it.
constexpr double kGuessReachS = 3600.0;
// Where the sun's circle is this far from grazing the plane, and its declination cannot move it
// there in half a turn, the highest and lowest points are surely on either side of the plane; a
// grazing circle's crossings are sought from this near its highest or lowest point.
constexpr double kSureReachMargin = 0.05;
constexpr double kGrazeS = 600.0;

// How far the azimuth `azimuthDeg` is past `targetDeg`, in [-180, 180).
double pastDeg(double azimuthDeg, double targetDeg) {
    const double past = std::fmod(azimuthDeg - targetDeg, 360.0);
    if (past >= 180.0) return past - 360.0;
    if (past < -180.0) return past + 360.0;
    return past;
}

}  // namespace

std::vector<SunAlignment> sunAlignments(const Station& station, double azimuthDeg, UtcSeconds from,
                                        UtcSeconds until, SunTable& table) {
    std::vector<SunAlignment> found;
    if (from >= until) return found;
    const StationSun sun(table, station);
    const LocalFrame frame = localFrame(station);
    const double azimuth = radians(azimuthDeg);
    // The vertical plane of the azimuth: `across` is its normal, toward larger azimuths, `along`
    // the azimuth's own horizontal direction. The sun passes the azimuth where it crosses the
    // plane's half on the side of `along`.
    const Vector3 across = std::cos(azimuth) * frame.east - std::sin(azimuth) * frame.north;
    const Vector3 along = std::sin(azimuth) * frame.east + std::cos(azimuth) * frame.north;
    // The sun's height above the plane, km.
    auto heightAt = [&](const Moment& moment) {
        return dot(sun.toSunKm(nearestSecond(moment)), across);
    };

    // The sun circles the earth's axis, its longitude falling by a turn a solar day, so its
    // height above the plane swings between a highest point, when its longitude is the plane's
    // normal's, and a lowest half a turn later, crossing zero at most once between the two.
    // Where the circle of the sun's declination passes the plane far from its highest or lowest
    // point, the sign of those is sure; near them (`reach`, the circle's offset from the plane
    // as a part of its radius, near 1 or -1) it is looked at.
    const Vector3 geocentric = sun.toSunKm(from) + sun.positionKm();
    const double longitudeAtFrom = std::atan2(geocentric.y, geocentric.x);
    const double normalLongitude = std::atan2(across.y, across.x);
    const double normalAcross = std::hypot(across.x, across.y);
    const double reachDriftPerHalfTurn =
        std::fabs(across.z) / normalAcross * radians(kSunMaxDeclinationRateDegPerDay / 2.0);
    const double sureReach = 1.0 - kSureReachMargin - reachDriftPerHalfTurn;
    auto reachAt = [&](const Moment& moment) {
        const double declinationDeg = table.declinationDeg(daysFromJ2000(moment));
        const double distanceKm = length(geocentric);
        const double sinDeclination = std::sin(radians(declinationDeg));
        return (dot(sun.positionKm(), across) - distanceKm * sinDeclination * across.z) /
               (distanceKm * std::sqrt(1.0 - sinDeclination * sinDeclination) * normalAcross);
    };
    // The highest points' times, as seconds after `from`: the first at or after the span's start
    // less half a turn.
    const double firstHighestS =
        std::fmod(std::fmod(longitudeAtFrom - normalLongitude, kTurn) + kTurn, kTurn) / kTurn *
            kSecondsPerDay -
        kSecondsPerDay;
    const double spanS = static_cast<double>((until - from).count());
    for (double highestS = firstHighestS; highestS < spanS + kSecondsPerDay / 2;
         highestS += kSecondsPerDay) {
        const double reach = reachAt({from, highestS});
        // The half turns after and before the highest point: the sun sinking through the plane,
        // and rising through it.
        for (const double side : {1.0, -1.0}) {
            const double halfTurnS = side * kSecondsPerDay / 2;
            const double lowestS = highestS + halfTurnS;
            if (std::max(highestS, lowestS) < -kGuessReachS ||
                std::min(highestS, lowestS) > spanS + kGuessReachS) {
                continue;
            }
            const bool highIsAbove = reach < sureReach || heightAt({from, highestS}) > 0;
            const bool lowIsBelow = reach > -sureReach || heightAt({from, lowestS}) < 0;
            if (!highIsAbove || !lowIsBelow) continue;
            // The guess: where the circle crosses the plane, or near the highest or lowest point
            // when the circle only grazes it.
            const double fromHighestS =
                std::acos(std::clamp(reach, -1.0, 1.0)) / kTurn * kSecondsPerDay;
            double guessS =
                highestS + side * std::clamp(fromHighestS, kGrazeS, kSecondsPerDay / 2 - kGrazeS);
            if (guessS < -kGuessReachS || guessS > spanS + kGuessReachS) continue;
            // Newton's method, kept between the highest and the lowest point, on the sun over the
            // half hour around the guess.
            const TurnSun near(sun, nearestSecond({from, guessS}));
            const double nearS = static_cast<double>((near.centre() - from).count());
            double aboveS = highestS - nearS;
            double belowS = lowestS - nearS;
            double atS = guessS - nearS;
            double rate = 0;
            Vector3 velocityKmPerS;
            bool settled = false;  // by a Newton step, not by halving the bracket
            for (int step = 0; step < kMostSteps && !settled; ++step) {
                const SunSeen s = near.seenAt(atS);
                const double heightKm = dot(s.toSunKm, across);
                const double curve = dot(s.accelerationKmPerS2, across);
                rate = dot(s.velocityKmPerS, across);
                velocityKmPerS = s.velocityKmPerS;
                (heightKm > 0 ? aboveS : belowS) = atS;
                double next = atS - heightKm / rate;
                const bool halving = (next - aboveS) * (next - belowS) >= 0;
                if (halving) next = (aboveS + belowS) / 2;
                const double move = next - atS;
                atS = next;
                settled = !halving && std::fabs(curve / (2.0 * rate)) * move * move < kRootErrorS;
            }
            if (!settled) continue;
            const bool rising = rate > 0;
            auto pastNear = [&](UtcSeconds instant) {
                return pastDeg(horizonDirection(frame, near.toSunKm(instant)).azimuthDeg,
                               azimuthDeg);
            };
            const UtcSeconds after = firstSecondFrom({near.centre(), atS}, [&](UtcSeconds instant) {
                return (pastNear(instant) >= 0) == rising;
            });
            if (after <= from || after >= until) continue;
            if (std::any_of(found.begin(), found.end(),
                            [&](const SunAlignment& a) { return a.instant == after; })) {
                continue;
            }
            // On the satellite's side, far enough from the zenith and the nadir that the sun's
            // way over the ground in a step is short beside its distance from the vertical, the
            // passage is sure; otherwise the two-minute step that holds it decides.
            const double alongKm = dot(near.toSunKm(after), along);
            const Vector3 overGround = velocityKmPerS - dot(velocityKmPerS, frame.up) * frame.up;
            const double stepKm = length(overGround) * static_cast<double>(kStep.count());
            if (alongKm <= 0 || stepKm >= kSureStepShare * alongKm) {
                const UtcSeconds end = from + kStep * ((after - from + kStep - seconds{1}) / kStep);
                const double before = pastNear(end - kStep);
                const double current = pastNear(end);
                if ((before < 0) == (current < 0) || std::fabs(current - before) >= kWrapJumpDeg) {
                    continue;
                }
            }
            // The sun's elevation as sunPosition() gives it, from the station's place and frame
            // found once.
            const Vector3 toSunKm = earthFixedSunKm(daysFromJ2000(after)) - sun.positionKm();
            found.push_back({after, horizonDirection(frame, toSunKm).elevationDeg});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const SunAlignment& a, const SunAlignment& b) { return a.instant < b.instant; });
    return found;
}

std::vector<SunAlignment> sunAlignments(const Station& station, double azimuthDeg, UtcSeconds from,
                                        UtcSeconds until) {
    SunTable table;
    return sunAlignments(station, azimuthDeg, from, until, table);
}

}  // namespace dishaim::pointing
