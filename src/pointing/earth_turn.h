// Turning about the earth's axis: the sun's earth-fixed position is its slowly moving part turned
// back by the earth's steady turn, and its rates follow from the slow part's and the turn's.
#pragma once

#include "pointing/vector3.h"

namespace dishaim::pointing {

struct TurnCosineSine {
    double cosine;
    double sine;
};

// The cosine and sine of an angle under 0.14 rad (8°), by Taylor's series to within 1e-17. The
// series' ratios are multiplied by as reciprocals: the searches turn the sun this way well over a
// hundred times a station, and a division takes several times as long as a multiplication.
inline TurnCosineSine smallTurn(double angle) {
    constexpr double k12 = 1.0 / 12.0, k30 = 1.0 / 30.0, k56 = 1.0 / 56.0, k90 = 1.0 / 90.0;
    constexpr double k6 = 1.0 / 6.0, k20 = 1.0 / 20.0, k42 = 1.0 / 42.0, k72 = 1.0 / 72.0;
    const double aa = angle * angle;
    return {
        1.0 - aa * 0.5 * (1.0 - aa * k12 * (1.0 - aa * k30 * (1.0 - aa * k56 * (1.0 - aa * k90)))),
        angle * (1.0 - aa * k6 * (1.0 - aa * k20 * (1.0 - aa * k42 * (1.0 - aa * k72))))};
}

// The turn `base` followed by the turn `more`, by the angles' sum.
inline TurnCosineSine turnedFurther(const TurnCosineSine& base, const TurnCosineSine& more) {
    return {base.cosine * more.cosine - base.sine * more.sine,
            base.sine * more.cosine + base.cosine * more.sine};
}

// v turned back by the turn whose cosine and sine are given.
inline Vector3 turned(const Vector3& v, const TurnCosineSine& turn) {
    return {v.x * turn.cosine + v.y * turn.sine, -v.x * turn.sine + v.y * turn.cosine, v.z};
}

// v turned back by a further quarter turn: the rate of turning it back, per radian.
inline Vector3 quarterTurnBack(const Vector3& v) {
    return {v.y, -v.x, 0.0};
}

struct TurningRates {
    Vector3 velocity;
    Vector3 acceleration;
};

// The rates of `position`, the slow part turned back, from the slow part's own rates turned back
// the same way and the turn's rate `turnRate` (radians per unit of time).
inline TurningRates turningRates(const Vector3& position, const Vector3& slowRate,
                                 const Vector3& slowBend, double turnRate) {
    const double w = turnRate;
    return {slowRate + w * quarterTurnBack(position),
            slowBend + (2.0 * w) * quarterTurnBack(slowRate) +
                (w * w) * quarterTurnBack(quarterTurnBack(position))};
}

}  // namespace dishaim::pointing
