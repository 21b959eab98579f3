#include "pointing/sun_alignment.h"

#include <cmath>

#include "pointing/sun_position.h"

namespace dishaim::pointing {

namespace {

// The sun's azimuth moves on steadily but near the zenith, so two minutes' steps find every
// passage; bisection then brings it to the second.
constexpr std::chrono::seconds kScanStep{120};
constexpr double kWrapJumpDeg = 90.0;

// How far the sun's azimuth is past `azimuthDeg`, in [-180, 180).
double azimuthPast(const Station& station, double azimuthDeg, UtcSeconds instant) {
    const double past = std::fmod(sunPosition(station, instant).azimuthDeg - azimuthDeg, 360.0);
    if (past >= 180.0) return past - 360.0;
    if (past < -180.0) return past + 360.0;
    return past;
}

}  // namespace

std::vector<SunAlignment> sunAlignments(const Station& station, double azimuthDeg, UtcSeconds from,
                                        UtcSeconds until) {
    std::vector<SunAlignment> found;
    double previous = azimuthPast(station, azimuthDeg, from);
    for (UtcSeconds end = from + kScanStep; end - kScanStep < until; end += kScanStep) {
        const double current = azimuthPast(station, azimuthDeg, end);
        const bool crossed = (previous < 0) != (current < 0);
        if (crossed && std::fabs(current - previous) < kWrapJumpDeg) {
            UtcSeconds before = end - kScanStep;
            UtcSeconds after = end;
            const bool risingThrough = previous < 0;
            while (after - before > std::chrono::seconds{1}) {
                const UtcSeconds middle = before + (after - before) / 2;
                const bool pastIt = azimuthPast(station, azimuthDeg, middle) >= 0;
                (pastIt == risingThrough ? after : before) = middle;
            }
            if (after < until) {
                found.push_back({after, sunPosition(station, after).elevationDeg});
            }
        }
        previous = current;
    }
    return found;
}

}  // namespace dishaim::pointing
