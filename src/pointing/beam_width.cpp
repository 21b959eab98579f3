/*
 * Turns a dish's diameter and frequency into its beam width and the aiming error it tolerates, and
 * maps band names to bands and frequencies. The width follows from the wavelength, and the
 * tolerance from the width. Both diameter and frequency are divided by, so neither may be zero.
 */
#include "pointing/beam_width.h"

#include <cmath>

#include "pointing/speed_of_light.h"

namespace dishaim::pointing {

namespace {

constexpr double kBeamWidthFactor = 70.0;
// The loss of a beam off its peak: 12 (error / beam width)^2 dB; 1 dB of it.
constexpr double kLossCoefficientDb = 12.0;
constexpr double kToleratedLossDb = 1.0;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

double bandFrequencyGHz(Band band) {
    switch (band) {
        case Band::c:
            return 4.0;
        case Band::ku:
            return 12.0;
        case Band::ka:
            return 20.0;
    }
    return 0.0;
}

std::optional<Band> bandNamed(std::string_view name) {
    for (const Band band : {Band::c, Band::ku, Band::ka}) {
        const std::string_view known = bandName(band);
        // Comparing sizes first keeps the loop inside both texts: "KU" finds Ku, while "K" finds
        // nothing.
        bool same = known.size() == name.size();
        for (std::size_t i = 0; same && i < name.size(); ++i) {
            same = upper(known[i]) == upper(name[i]);
        }
        if (same) return band;
    }
    return std::nullopt;
}

std::string_view bandName(Band band) {
    switch (band) {
        case Band::c:
            return "C";
        case Band::ku:
            return "Ku";
        case Band::ka:
            return "Ka";
    }
    return "";
}

double wavelengthM(double frequencyGHz) {
    return kSpeedOfLightKmPerS * 1000.0 / (frequencyGHz * 1e9);
}

double halfPowerBeamWidthDeg(double diameterM, double frequencyGHz) {
    return kBeamWidthFactor * wavelengthM(frequencyGHz) / diameterM;
}

double pointingToleranceDeg(double beamWidthDeg) {
    // The loss formula solved for the error: a 0.6 m dish at 12 GHz has a beam about 2.91 degrees
    // wide and tolerates about 0.84.
    return beamWidthDeg * std::sqrt(kToleratedLossDb / kLossCoefficientDb);
}

}  // namespace dishaim::pointing
