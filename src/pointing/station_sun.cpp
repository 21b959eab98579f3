#include "pointing/station_sun.h"

#include "pointing/angles.h"
#include "pointing/sun_position.h"

namespace dishaim::pointing {

namespace {

const double kSteadyTurnRadPerS = radians(kSteadyEarthTurnDegPerDay) / kSecondsPerDay;
// Half an hour: the earth turns 0.13 rad, and the slow part's cubic term stays under 1 m.
constexpr double kTurnReachS = 1800.0;

// The cosine and sine of an angle under 0.14 rad, by Taylor's series to within 1e-17.
void smallTurn(double angle, double& cosine, double& sine) {
    const double aa = angle * angle;
    sine = angle * (1.0 - aa / 6.0 * (1.0 - aa / 20.0 * (1.0 - aa / 42.0 * (1.0 - aa / 72.0))));
    cosine =
        1.0 -
        aa / 2.0 * (1.0 - aa / 12.0 * (1.0 - aa / 30.0 * (1.0 - aa / 56.0 * (1.0 - aa / 90.0))));
}

// v turned back by the turn whose cosine and sine are given.
Vector3 turned(const Vector3& v, double cosine, double sine) {
    return {v.x * cosine + v.y * sine, -v.x * sine + v.y * cosine, v.z};
}

// v turned back by a further quarter turn: the rate of turning it back, per radian.
Vector3 quarterTurnBack(const Vector3& v) {
    return {v.y, -v.x, 0.0};
}

}  // namespace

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
    double cosine = 0;
    double sine = 0;
    smallTurn(kSteadyTurnRadPerS * afterS, cosine, sine);
    const double turnCosine = cosTurn_ * cosine - sinTurn_ * sine;
    const double turnSine = sinTurn_ * cosine + cosTurn_ * sine;
    const Vector3 slow = slowKm_ + afterS * (slowRate_ + (0.5 * afterS) * slowBend_);
    return {turned(slow, turnCosine, turnSine), turnCosine, turnSine};
}

SunSeen TurnSun::seenAt(double afterS) const {
    if (std::fabs(afterS) > kTurnReachS) return sun_.seenAt({centre_, afterS});
    const Turned at = turnedAt(afterS);
    const Vector3 slowRate = turned(slowRate_ + afterS * slowBend_, at.cosine, at.sine);
    const Vector3 slowBend = turned(slowBend_, at.cosine, at.sine);
    const double w = kSteadyTurnRadPerS;
    return {at.positionKm - sun_.positionKm(), slowRate + w * quarterTurnBack(at.positionKm),
            slowBend + (2.0 * w) * quarterTurnBack(slowRate) +
                (w * w) * quarterTurnBack(quarterTurnBack(at.positionKm))};
}

Vector3 TurnSun::toSunKm(UtcSeconds instant) const {
    const double afterS = (daysFromJ2000(instant) - centreDays_) * kSecondsPerDay;
    if (std::fabs(afterS) > kTurnReachS) return sun_.toSunKm(instant);
    return turnedAt(afterS).positionKm - sun_.positionKm();
}

}  // namespace dishaim::pointing
