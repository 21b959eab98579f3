// Compares today's sun figures with reference figures from an independent ephemeris (see
// sun_reference/sun_reference.mjs): the sun's direction to 0.005° at every position (half of
// the 0.01° the figures are held to, since the reference is good to about 0.0001°), and the
// shadow method's instants and the sun outages' starts, ends and closest approaches to a minute,
// with the same number of each. Prints the largest differences; fails on any beyond.
// With --must-catch-shift DEGREES, DEGREES is added to every reference elevation and the check
// passes only when every position is then caught: an error of that size cannot slip through.
//
// Usage: pointing_sun_check REFERENCE_FILE [--must-catch-shift DEGREES]
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pointing/angles.h"
#include "pointing/look_geometry.h"
#include "pointing/sun_alignment.h"
#include "pointing/sun_outage.h"
#include "pointing/sun_position.h"
#include "pointing/wgs84.h"

namespace {

using namespace dishaim::pointing;

constexpr double kPositionToleranceDeg = 0.005;
constexpr double kTimeToleranceS = 60.0;

UtcSeconds at(double unixSeconds) {
    return UtcSeconds{std::chrono::seconds{std::llround(unixSeconds)}};
}
double unixOf(UtcSeconds instant) {
    return static_cast<double>(instant.time_since_epoch().count());
}

// An earth-fixed unit vector of an azimuth and an elevation in the station's horizon.
Vector3 direction(const Station& station, double azimuthDeg, double elevationDeg) {
    const LocalFrame frame = localFrame(station);
    const double horizontal = std::cos(radians(elevationDeg));
    return horizontal * std::sin(radians(azimuthDeg)) * frame.east +
           horizontal * std::cos(radians(azimuthDeg)) * frame.north +
           std::sin(radians(elevationDeg)) * frame.up;
}

struct Tally {
    int checked = 0;
    int failures = 0;
    double largest = 0;
    void add(double difference, double tolerance, const std::string& where) {
        ++checked;
        largest = std::fmax(largest, difference);
        if (difference > tolerance) {
            if (++failures <= 10) std::cout << where << ": off by " << difference << "\n";
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--must-catch-shift")) {
        std::cerr << "usage: pointing_sun_check REFERENCE_FILE [--must-catch-shift DEGREES]\n";
        return 2;
    }
    const double shift = argc == 4 ? std::atof(argv[3]) : 0.0;
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    Tally positions;
    Tally times;
    Tally counts;
    Tally separations;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        Station station;
        words >> kind >> station.latitudeDeg >> station.longitudeDeg;
        if (kind == "position") {
            double instant = 0;
            double azimuth = 0;
            double elevation = 0;
            words >> instant >> azimuth >> elevation;
            const Vector3 reference = direction(station, azimuth, elevation + shift);
            const double off =
                degrees(angleBetween(sunPosition(station, at(instant)).direction, reference));
            positions.add(off, kPositionToleranceDeg, line);
            continue;
        }
        double satellite = 0;
        words >> satellite;
        if (kind == "alignments") {
            double from = 0;
            double until = 0;
            words >> from >> until;
            const double azimuth = lookGeometry(station, satellite).trueAzimuthDeg;
            const std::vector<SunAlignment> mine =
                sunAlignments(station, azimuth, at(from), at(until));
            std::size_t i = 0;
            for (double instant = 0, elevation = 0; words >> instant >> elevation; ++i) {
                if (i >= mine.size()) break;
                times.add(std::fabs(unixOf(mine[i].instant) - instant), kTimeToleranceS, line);
                separations.add(std::fabs(mine[i].sunElevationDeg - elevation),
                                kPositionToleranceDeg, line);
            }
            counts.add(mine.size() == i && words.eof() ? 0 : 1, 0, line + ": the number found");
        } else if (kind == "outages") {
            double limit = 0;
            double from = 0;
            double until = 0;
            words >> limit >> from >> until;
            const std::vector<SunOutage> mine =
                sunOutages(station, satellite, limit, at(from), at(until));
            std::size_t i = 0;
            for (double start = 0, end = 0, peak = 0, gap = 0; words >> start >> end >> peak >> gap;
                 ++i) {
                if (i >= mine.size()) break;
                times.add(std::fabs(unixOf(mine[i].start) - start), kTimeToleranceS, line);
                times.add(std::fabs(unixOf(mine[i].end) - end), kTimeToleranceS, line);
                times.add(std::fabs(unixOf(mine[i].peak) - peak), kTimeToleranceS, line);
                separations.add(std::fabs(mine[i].minSeparationDeg - gap), kPositionToleranceDeg,
                                line);
            }
            counts.add(mine.size() == i && words.eof() ? 0 : 1, 0, line + ": the number found");
        }
    }
    if (positions.checked == 0 || times.checked == 0) {
        std::cerr << "no reference figures in " << argv[1] << "\n";
        return 2;
    }
    std::cout << positions.checked << " positions, largest difference " << positions.largest
              << "°, " << positions.failures << " beyond " << kPositionToleranceDeg << "°\n";
    if (shift != 0.0) return positions.failures == positions.checked ? 0 : 1;
    std::cout << times.checked << " instants, largest difference " << times.largest << " s, "
              << times.failures << " beyond " << kTimeToleranceS << " s\n";
    std::cout << separations.checked << " elevations and separations at them, largest difference "
              << separations.largest << "°, " << separations.failures << " beyond "
              << kPositionToleranceDeg << "°\n";
    std::cout << counts.checked << " searches, " << counts.failures
              << " finding another number of instants or outages\n";
    const int failures =
        positions.failures + times.failures + separations.failures + counts.failures;
    return failures == 0 ? 0 : 1;
}
