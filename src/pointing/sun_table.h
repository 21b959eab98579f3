// The geocentric sun, fitted once a day and shared by every station: the searches for the sun's
// times ask where the sun is many times for each station, and for many stations on the same days.
//
// Each UTC day the first time it is asked for, the slowly moving part of the sun's position (see
// sun_position.h) is fitted by the polynomial through its values at six Chebyshev points of the
// day; the earth's steady turn is applied exactly. The fit differs from sun_position's own
// figures by under 1e-10° (a test holds it there), far below their own accuracy. The table fills
// as it is used and never changes a value it holds: the figures are the same whatever it was
// asked for before.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "pointing/earth_turn.h"
#include "pointing/universal_time.h"
#include "pointing/vector3.h"

namespace dishaim::pointing {

// The sun's earth-fixed geocentric position at an instant and its first two rates.
struct SunMotion {
    Vector3 positionKm;
    Vector3 velocityKmPerDay;
    Vector3 accelerationKmPerDay2;
};

class SunTable {
  public:
    SunTable();

    // At a time counted in days from J2000.0 (see daysFromJ2000).
    Vector3 earthFixedKm(double daysFromJ2000);
    SunMotion motion(double daysFromJ2000);

    // The slow part of the sun's position (see sun_position.h) with its first two rates, and the
    // earth's steady turn's cosine and sine: the earth-fixed position is the slow part turned
    // back by the steady turn.
    struct SlowPart {
        Vector3 positionKm;
        Vector3 ratePerDay;
        Vector3 bendPerDay2;
        double steadyTurnCosine;
        double steadyTurnSine;
    };
    SlowPart slowPart(double daysFromJ2000);

    // The geocentric declination.
    double declinationDeg(double daysFromJ2000);

    // Where the geocentric declination can be within `reachDeg` of `declinationDeg`, from its
    // values at the starts of the days, how far it can bend within a day and how fast it can
    // move: a search passes over the turns of the earth where it cannot without looking at the
    // sun. The first whole second of [from, until) at which it can, if any; and the first from
    // `from` on at which it cannot, else `until`.
    std::optional<UtcSeconds> firstReaching(UtcSeconds from, UtcSeconds until,
                                            double declinationDeg, double reachDeg);
    UtcSeconds firstBeyondReach(UtcSeconds from, UtcSeconds until, double declinationDeg,
                                double reachDeg);

  private:
    static constexpr int kPoints = 6;
    struct DayFit {
        // The slow part as a polynomial in the day's fraction mapped to [-1, 1], lowest power
        // first.
        std::array<Vector3, kPoints> powers;
        double steadyTurnAtStartDeg = 0;  // reduced to one turn
    };
    struct Place {
        const DayFit* fit;
        double fromMidDay;  // [-1, 1]
        double dayFraction;
        Vector3 slow() const;
        Vector3 slowRate() const;  // per unit of fromMidDay
        Vector3 slowBend() const;  // the same, twice over
        double steadyTurnDeg() const;
    };
    Place place(double daysFromJ2000);
    const DayFit& fitOf(std::int64_t day);

    // The earth's steady turn's cosine and sine: from the nearest of a few turns worked out once,
    // and Taylor's series for the rest (under 3°), as exact as the C library's.
    TurnCosineSine turn(double turnDeg) const;
    static constexpr int kTurnSteps = 64;
    std::array<TurnCosineSine, kTurnSteps> turnSteps_{};

    // The geocentric declination at the start of each day of a block of days.
    static constexpr int kBlockDays = 32;
    struct DeclinationBlock {
        std::array<double, kBlockDays + 1> atStartDeg{};  // and at the end of the last day
    };
    const DeclinationBlock& blockOf(std::int64_t block);
    // The declination at the start of `day` and its change over the day, the straight line the
    // declination strays from by at most the bend's share of a day.
    struct DayLine {
        double startDeg;
        double changeDeg;
    };
    DayLine dayLine(std::int64_t day);

    std::unordered_map<std::int64_t, DayFit> days_;
    std::unordered_map<std::int64_t, DeclinationBlock> blocks_;
    std::int64_t lastBlock_ = 0;
    const DeclinationBlock* lastBlockFit_ = nullptr;
    std::int64_t lastDay_ = 0;
    const DayFit* last_ = nullptr;
};

}  // namespace dishaim::pointing
