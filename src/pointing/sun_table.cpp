#include "pointing/sun_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pointing/angles.h"
#include "pointing/earth_turn.h"
#include "pointing/sun_position.h"

namespace dishaim::pointing {

namespace {

// The earth's steady turn in radians a day.
constexpr double kSteadyTurnRadPerDay = radians(kSteadyEarthTurnDegPerDay);

// A day of the table runs from 00:00 UTC; day 0 is 2000-01-01, which starts half a day before
// J2000.0.
double startOfDay(std::int64_t day) {
    return static_cast<double>(day) - 0.5;
}

// The earth's steady turn at the start of a day, within one turn, to 1e-11°: a day starts half a
// day off J2000.0, where whole turns of the rate's 360° a day come to half a turn.
double steadyTurnAtStartDeg(std::int64_t day) {
    const double start = startOfDay(day);
    const double beyondWholeTurns = kSteadyEarthTurnDegPerDay - 360.0;  // exact
    return withinOneTurn(steadyEarthTurnDeg(0.0) + 180.0 + beyondWholeTurns * start);
}

// Between two instants a day apart the declination strays from the straight line through its
// values there by at most an eighth of its greatest bend; the margin covers the rounding of the
// values themselves.
constexpr double kWithinDayBendDeg = kSunMaxDeclinationBendDegPerDay2 / 8.0;
constexpr double kDeclinationMarginDeg = 1e-6;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

}  // namespace

SunTable::SunTable() {
    for (int k = 0; k < kTurnSteps; ++k) {
        const double turn = 2.0 * std::numbers::pi * k / kTurnSteps;
        turnSteps_[k] = {std::cos(turn), std::sin(turn)};
    }
}

TurnCosineSine SunTable::turn(double turnDeg) const {
    constexpr double kStepDeg = 360.0 / kTurnSteps;
    // The nearest step, by truncation: the turn is never negative.
    const auto step = static_cast<long long>(turnDeg / kStepDeg + 0.5);
    const TurnCosineSine rest = smallTurn(radians(turnDeg - static_cast<double>(step) * kStepDeg));
    return turnedFurther(turnSteps_[step % kTurnSteps], rest);
}

const SunTable::DayFit& SunTable::fitOf(std::int64_t day) {
    if (last_ != nullptr && day == lastDay_) return *last_;
    auto [entry, added] = days_.try_emplace(day);
    DayFit& fit = entry->second;
    if (added) {
        // The Chebyshev coefficients of the interpolating polynomial, then its powers.
        std::array<Vector3, kPoints> chebyshev{};
        for (int j = 0; j < kPoints; ++j) {
            const double node = std::cos(std::numbers::pi * (j + 0.5) / kPoints);
            const Vector3 value = sunInSteadyFrameKm(startOfDay(day) + (node + 1.0) / 2.0);
            double previous = 1.0;  // T(k-1) at the node, from T0
            double current = node;  // T(k), from T1
            chebyshev[0] = chebyshev[0] + (1.0 / kPoints) * value;
            for (int k = 1; k < kPoints; ++k) {
                chebyshev[k] = chebyshev[k] + (2.0 / kPoints * current) * value;
                const double next = 2.0 * node * current - previous;
                previous = current;
                current = next;
            }
        }
        // The powers of each Chebyshev polynomial, T0 to T5, lowest first.
        // clang-format off
        static constexpr double kChebyshevPowers[kPoints][kPoints] = {
            { 1,   0,  0,   0, 0,  0},
            { 0,   1,  0,   0, 0,  0},
            {-1,   0,  2,   0, 0,  0},
            { 0,  -3,  0,   4, 0,  0},
            { 1,   0, -8,   0, 8,  0},
            { 0,   5,  0, -20, 0, 16},
        };
        // clang-format on
        for (int k = 0; k < kPoints; ++k) {
            for (int p = 0; p < kPoints; ++p) {
                fit.powers[p] = fit.powers[p] + kChebyshevPowers[k][p] * chebyshev[k];
            }
        }
        fit.steadyTurnAtStartDeg = steadyTurnAtStartDeg(day);
    }
    lastDay_ = day;
    last_ = &fit;
    return fit;
}

SunTable::Place SunTable::place(double daysFromJ2000) {
    // floor() by truncation, which needs no call into the C library.
    auto day = static_cast<std::int64_t>(daysFromJ2000 + 0.5);
    if (static_cast<double>(day) > daysFromJ2000 + 0.5) --day;
    const double dayFraction = daysFromJ2000 - startOfDay(day);
    return {&fitOf(day), 2.0 * dayFraction - 1.0, dayFraction};
}

Vector3 SunTable::Place::slow() const {
    const auto& c = fit->powers;
    const double y = fromMidDay;
    return c[0] + y * (c[1] + y * (c[2] + y * (c[3] + y * (c[4] + y * c[5]))));
}

Vector3 SunTable::Place::slowRate() const {
    const auto& c = fit->powers;
    const double y = fromMidDay;
    return c[1] + y * (2.0 * c[2] + y * (3.0 * c[3] + y * (4.0 * c[4] + y * (5.0 * c[5]))));
}

double SunTable::Place::steadyTurnDeg() const {
    return fit->steadyTurnAtStartDeg + kSteadyEarthTurnDegPerDay * dayFraction;
}

Vector3 SunTable::Place::slowBend() const {
    const auto& c = fit->powers;
    const double y = fromMidDay;
    return 2.0 * c[2] + y * (6.0 * c[3] + y * (12.0 * c[4] + y * (20.0 * c[5])));
}

Vector3 SunTable::earthFixedKm(double daysFromJ2000) {
    const Place at = place(daysFromJ2000);
    return turned(at.slow(), turn(at.steadyTurnDeg()));
}

SunMotion SunTable::motion(double daysFromJ2000) {
    const Place at = place(daysFromJ2000);
    const TurnCosineSine t = turn(at.steadyTurnDeg());
    // The slow part's rates are per day: the day spans 2 of fromMidDay.
    const Vector3 position = turned(at.slow(), t);
    const TurningRates rates = turningRates(position, turned(2.0 * at.slowRate(), t),
                                            turned(4.0 * at.slowBend(), t), kSteadyTurnRadPerDay);
    return {position, rates.velocity, rates.acceleration};
}

SunTable::SlowPart SunTable::slowPart(double daysFromJ2000) {
    const Place at = place(daysFromJ2000);
    const TurnCosineSine t = turn(at.steadyTurnDeg());
    // Per day: the day spans 2 of fromMidDay.
    return {at.slow(), 2.0 * at.slowRate(), 4.0 * at.slowBend(), t.cosine, t.sine};
}

double SunTable::declinationDeg(double daysFromJ2000) {
    const Vector3 slow = place(daysFromJ2000).slow();
    const double across = std::sqrt(dot(slow, slow) - slow.z * slow.z);
    return degrees(std::atan2(slow.z, across));
}

namespace {

constexpr std::chrono::sys_days kDayZero{std::chrono::year{2000} / 1 / 1};

// An instant as a day of the table and the share of it gone by.
struct DayAndShare {
    std::int64_t day;
    double share;
};
DayAndShare dayAndShare(UtcSeconds instant) {
    const auto perDay = static_cast<std::int64_t>(kSecondsPerDay);
    const std::int64_t sinceDayZero = (instant - kDayZero).count();
    const std::int64_t day = floorDivide(sinceDayZero, perDay);
    return {day, static_cast<double>(sinceDayZero - day * perDay) / kSecondsPerDay};
}

// The whole second at or before (`later` false) or at or after (true) a share of a day.
UtcSeconds secondOf(std::int64_t day, double share, bool later) {
    const double secondsIn = share * kSecondsPerDay;
    return kDayZero + std::chrono::days{day} +
           std::chrono::seconds{
               static_cast<long long>(later ? std::ceil(secondsIn) : std::floor(secondsIn))};
}

}  // namespace

const SunTable::DeclinationBlock& SunTable::blockOf(std::int64_t block) {
    if (lastBlockFit_ != nullptr && block == lastBlock_) return *lastBlockFit_;
    auto [entry, added] = blocks_.try_emplace(block);
    DeclinationBlock& fit = entry->second;
    if (added) {
        for (int k = 0; k <= kBlockDays; ++k) {
            const Vector3 slow = sunInSteadyFrameKm(startOfDay(block * kBlockDays + k));
            fit.atStartDeg[k] = degrees(std::asin(slow.z / length(slow)));
        }
    }
    lastBlock_ = block;
    lastBlockFit_ = &fit;
    return fit;
}

SunTable::DayLine SunTable::dayLine(std::int64_t day) {
    const std::int64_t block = floorDivide(day, kBlockDays);
    const DeclinationBlock& fit = blockOf(block);
    const auto k = static_cast<std::size_t>(day - block * kBlockDays);
    return {fit.atStartDeg[k], fit.atStartDeg[k + 1] - fit.atStartDeg[k]};
}

std::optional<UtcSeconds> SunTable::firstReaching(UtcSeconds from, UtcSeconds until,
                                                  double declinationDeg, double reachDeg) {
    const double widthDeg = reachDeg + kWithinDayBendDeg + kDeclinationMarginDeg;
    const DayAndShare start = dayAndShare(from);
    double fromShare = start.share;
    for (std::int64_t day = start.day; from < until;) {
        const DayLine line = dayLine(day);
        const double offDeg = line.startDeg + line.changeDeg * fromShare - declinationDeg;
        std::optional<double> share;
        if (std::fabs(offDeg) <= widthDeg) {
            share = fromShare;
        } else if (offDeg * line.changeDeg < 0) {
            // Coming nearer along the line: within the width this far into the day.
            share = fromShare + (std::fabs(offDeg) - widthDeg) / std::fabs(line.changeDeg);
        }
        if (share && *share < 1.0) {
            const UtcSeconds at = std::max(from, secondOf(day, *share, false));
            if (at >= until) return std::nullopt;
            return at;
        }
        // The days over which the declination cannot cover the gap left at the next day's start
        // are passed over: it moves at most so fast, and its rate there, away from the
        // declination sought, differs from the day's mean by at most half its greatest bend.
        const double endOffDeg = line.startDeg + line.changeDeg - declinationDeg;
        const double gapDeg = std::fabs(endOffDeg) - widthDeg;
        double sureDays = 0;
        if (gapDeg > 0) {
            constexpr double kBend = kSunMaxDeclinationBendDegPerDay2;
            const double awayDegPerDay =
                std::copysign(1.0, endOffDeg) * line.changeDeg - kBend / 2.0;
            const double bentDays =
                (awayDegPerDay + std::sqrt(awayDegPerDay * awayDegPerDay + 2.0 * kBend * gapDeg)) /
                kBend;
            sureDays =
                std::ceil(std::max(gapDeg / kSunMaxDeclinationRateDegPerDay, bentDays)) - 1.0;
        }
        day += 1 + static_cast<std::int64_t>(std::max(0.0, sureDays));
        fromShare = 0;
        from = kDayZero + std::chrono::days{day};
    }
    return std::nullopt;
}

UtcSeconds SunTable::firstBeyondReach(UtcSeconds from, UtcSeconds until, double declinationDeg,
                                      double reachDeg) {
    const double widthDeg = reachDeg + kWithinDayBendDeg + kDeclinationMarginDeg;
    const DayAndShare start = dayAndShare(from);
    double fromShare = start.share;
    for (std::int64_t day = start.day; from < until; ++day) {
        const DayLine line = dayLine(day);
        // Along the line the width is kept between two shares of the day; the later one ends it.
        double endShare = 1.0;
        if (line.changeDeg != 0) {
            const double low = (declinationDeg - widthDeg - line.startDeg) / line.changeDeg;
            const double high = (declinationDeg + widthDeg - line.startDeg) / line.changeDeg;
            endShare = std::max(low, high);
        } else if (std::fabs(line.startDeg - declinationDeg) > widthDeg) {
            endShare = fromShare;
        }
        if (endShare < 1.0) return std::clamp(secondOf(day, endShare, true), from, until);
        fromShare = 0;
        from = kDayZero + std::chrono::days{day + 1};
    }
    return until;
}

}  // namespace dishaim::pointing
