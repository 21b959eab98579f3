/*
 * Gives the vector from a station to the sun, with its velocity and acceleration, in two ways.
 * StationSun asks the shared table each time and subtracts the station's own position. TurnSun
 * reads the table's slow part once at its centre, then extrapolates and turns it for each look,
 * handing instants out of its reach back to StationSun. Each keeps a reference to what it draws
 * on, so the table must outlive the StationSun, and that the TurnSun.
 */
#include "pointing/station_sun.h"

#include "pointing/angles.h"
#include "pointing/earth_turn.h"
#include "pointing/sun_position.h"

namespace dishaim::pointing {

namespace {

const double kSteadyTurnRadPerS = radians(kSteadyEarthTurnDegPerDay) / kSecondsPerDay;
// Half an hour: the earth turns 0.13 rad, and the slow part's cubic term stays under 1 m.
constexpr double kTurnReachS = 1800.0;

}  // namespace

// A negative `afterS` counts back from the base: -43200 takes off half a day.
double daysFromJ2000(const Moment& moment) {
    return daysFromJ2000(moment.base) + moment.afterS / kSecondsPerDay;
}

StationSun::StationSun(SunTable& table, const Station& station)
    : table_(table), positionKm_(earthFixedPosition(station)) {}

Vector3 StationSun::toSunKm(UtcSeconds instant) const {
    return table_.earthFixedKm(daysFromJ2000(instant)) - positionKm_;
}

SunSeen StationSun::seenAt(const Moment& moment) const {
    const SunMotion motion = table_.motion(daysFromJ2000(moment));
    // The station is fixed to the turning earth, so subtracting it leaves the rates unchanged.
    return {motion.positionKm - positionKm_, (1.0 / kSecondsPerDay) * motion.velocityKmPerDay,
            (1.0 / (kSecondsPerDay * kSecondsPerDay)) * motion.accelerationKmPerDay2};
}

TurnSun::TurnSun(const StationSun& sun, UtcSeconds centre)
    : sun_(sun), centre_(centre), centreDays_(daysFromJ2000(centre)) {
    const SunTable::SlowPart slow = sun.table().slowPart(centreDays_);
    slowKm_ = slow.positionKm;
    slowRate_ = (1.0 / kSecondsPerDay) * slow.ratePerDay;
    slowBend_ = (1.0 / (kSecondsPerDay * kSecondsPerDay)) * slow.bendPerDay2;
    cosTurn_ = slow.steadyTurnCosine;
    sinTurn_ = slow.steadyTurnSine;
}

TurnSun::Turned TurnSun::turnedAt(double afterS) const {
    const TurnCosineSine step = smallTurn(kSteadyTurnRadPerS * afterS);
    const TurnCosineSine turn = turnedFurther({cosTurn_, sinTurn_}, step);
    // Second-order Taylor step, p + t(v + t·a/2), taken before the turn is applied.
    const Vector3 slow = slowKm_ + afterS * (slowRate_ + (0.5 * afterS) * slowBend_);
    return {turned(slow, turn), turn.cosine, turn.sine};
}

SunSeen TurnSun::seenAt(double afterS) const {
    if (std::fabs(afterS) > kTurnReachS) return sun_.seenAt({centre_, afterS});
    const Turned at = turnedAt(afterS);
    const TurnCosineSine turn = {at.cosine, at.sine};
    // The rates need the position from the earth's centre, so the station is subtracted only
    // afterwards.
    const TurningRates rates =
        turningRates(at.positionKm, turned(slowRate_ + afterS * slowBend_, turn),
                     turned(slowBend_, turn), kSteadyTurnRadPerS);
    return {at.positionKm - sun_.positionKm(), rates.velocity, rates.acceleration};
}

Vector3 TurnSun::toSunKm(UtcSeconds instant) const {
    // Subtracting day counts, not whole seconds, keeps the rounding that the table's own times
    // carry.
    const double afterS = (daysFromJ2000(instant) - centreDays_) * kSecondsPerDay;
    if (std::fabs(afterS) > kTurnReachS) return sun_.toSunKm(instant);
    return turnedAt(afterS).positionKm - sun_.positionKm();
}

}  // namespace dishaim::pointing
