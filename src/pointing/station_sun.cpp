#include "pointing/station_sun.h"

#include "pointing/sun_position.h"

namespace dishaim::pointing {

namespace {

constexpr double kSecondsPerDay = 86400.0;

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

}  // namespace dishaim::pointing
