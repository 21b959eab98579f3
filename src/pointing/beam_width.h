// How exactly a dish must be aimed: its half-power beam width and the tolerance to aim within.
//
// The half-power (-3 dB) beam width of a parabolic dish of diameter D at wavelength lambda is
// about 70 lambda / D degrees. The factor depends on how the feed lights the dish (from about 58
// for a uniformly lit one to about 75 for a strongly tapered one); 70 is the usual figure for a
// consumer dish, so the result is an approximation, good to a tenth or so.
//
// Near its peak the beam's loss grows as 12 (error / beam width)^2 dB, so a dish aimed within
// beam width / sqrt(12), about 0.29 of it, keeps its signal within 1 dB of the peak: that is the
// tolerance. At half the beam width off the signal is down by half (3 dB).
#pragma once

#include <optional>
#include <string_view>

namespace dishaim::pointing {

// The satellite bands, each taken at a downlink frequency in its middle: C at 4 GHz (3.7 to 4.2),
// Ku at 12 GHz (10.7 to 12.75), Ka at 20 GHz (17.7 to 21.2). A two-way terminal's uplink is
// higher, and its beam narrower: give that frequency itself.
enum class Band { c, ku, ka };

double bandFrequencyGHz(Band band);

// "C", "Ku" or "Ka", in any case; nothing for another text.
std::optional<Band> bandNamed(std::string_view name);

std::string_view bandName(Band band);

// The wavelength of a frequency, in metres.
double wavelengthM(double frequencyGHz);

double halfPowerBeamWidthDeg(double diameterM, double frequencyGHz);

// The pointing error that costs 1 dB of signal.
double pointingToleranceDeg(double beamWidthDeg);

}  // namespace dishaim::pointing
