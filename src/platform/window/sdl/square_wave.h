// The tones of the refusal signal as samples: a square wave, half of each period high and half
// low, as a PC speaker driven by its timer sounds.
#pragma once

#include <cstdint>
#include <vector>

namespace dishaim {

inline constexpr std::int16_t kToneAmplitude = 6000;  // about a fifth of full scale

// `durationMs` of a `frequencyHz` square wave at `sampleRateHz`, mono, signed 16-bit.
std::vector<std::int16_t> squareWave(int frequencyHz, int durationMs, int sampleRateHz);

}  // namespace dishaim
