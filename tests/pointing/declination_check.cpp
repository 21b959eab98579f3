// Compares the declination of today's figures with reference values, one point a line
// "LATITUDE LONGITUDE DECIMAL_YEAR DECLINATION": fails when any differs by more than 0.005°
// (half of the 0.01° the figures are held to, since the reference is good to about 0.001°).
// With --must-catch-shift DEGREES, DEGREES is added to every reference value and the check passes
// only when every point is then caught: it shows that an error of that size cannot slip through.
//
// Usage: pointing_declination_check REFERENCE_FILE [--must-catch-shift DEGREES]
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "pointing/magnetic_field.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--must-catch-shift")) {
        std::cerr << "usage: pointing_declination_check REFERENCE_FILE "
                     "[--must-catch-shift DEGREES]\n";
        return 2;
    }
    const double shift = argc == 4 ? std::atof(argv[3]) : 0.0;
    constexpr double kTolerance = 0.005;
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    int points = 0;
    int failures = 0;
    double largest = 0;
    double latitude = 0;
    double longitude = 0;
    double year = 0;
    double reference = 0;
    while (in >> latitude >> longitude >> year >> reference) {
        const double mine =
            dishaim::pointing::geomagneticField(dishaim::pointing::kWorldMagneticModel2025,
                                                {latitude, longitude}, year)
                .declinationDeg;
        const double difference = std::fabs(mine - (reference + shift));
        largest = std::fmax(largest, difference);
        ++points;
        if (difference > kTolerance) {
            ++failures;
            if (shift == 0.0 && failures <= 10) {
                std::cout << "at " << latitude << ", " << longitude << " in " << year << ": "
                          << mine << " against " << reference + shift << "\n";
            }
        }
    }
    if (points == 0) {
        std::cerr << "no reference values in " << argv[1] << "\n";
        return 2;
    }
    std::cout << points << " points, largest difference " << largest << "°, " << failures
              << " beyond " << kTolerance << "°\n";
    if (shift != 0.0) return failures == points ? 0 : 1;
    return failures == 0 ? 0 : 1;
}
