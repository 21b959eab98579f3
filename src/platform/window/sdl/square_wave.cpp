#include "platform/window/sdl/square_wave.h"

namespace dishaim {

std::vector<std::int16_t> squareWave(int frequencyHz, int durationMs, int sampleRateHz) {
    if (frequencyHz <= 0 || durationMs <= 0 || sampleRateHz <= 0) return {};
    const std::int64_t count = static_cast<std::int64_t>(sampleRateHz) * durationMs / 1000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        // The phase in half periods, counted in whole numbers so no drift builds up.
        const std::int64_t halfPeriods = i * 2 * frequencyHz / sampleRateHz;
        samples[static_cast<std::size_t>(i)] =
            halfPeriods % 2 == 0 ? kToneAmplitude : static_cast<std::int16_t>(-kToneAmplitude);
    }
    return samples;
}

}  // namespace dishaim
