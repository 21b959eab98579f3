// The computation and rounding of the look angles, for a few stations and satellites.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "lookangles/look_angles.h"

namespace dishaim::bench {
namespace {

struct Sighting {
    float latitude = 0.0f;
    float longitude = 0.0f;
    float satLongitude = 0.0f;
    const char* satSide = "W";
};

// The worked example, a low satellite far to the east, and the map's corners.
constexpr std::array<Sighting, 4> kSightings = {{
    {40.0f, 100.0f, 99.0f, "W"},
    {47.56757f, 122.4648f, 30.0f, "E"},
    {20.0f, 60.0f, 143.0f, "W"},
    {60.0f, 130.0f, 72.0f, "w"},
}};

void computeAndRound(benchmark::State& run) {
    MapCursor readouts;
    EarthStation station;
    Satellite satellite;
    LookAngleResults results;
    std::size_t row = 0;
    for (auto _ : run) {
        const Sighting& sighting = kSightings[row];
        row = (row + 1) % kSightings.size();
        readouts.latitude = sighting.latitude;
        readouts.longitude = sighting.longitude;
        satellite.satLongitude = sighting.satLongitude;
        satellite.satSide = sighting.satSide;
        prepareStation(station, readouts);
        computeLookAngles(results, station, satellite);
        roundResults(results, 1.0f);
        benchmark::DoNotOptimize(results.azimuth);
        benchmark::DoNotOptimize(results.elevation);
    }
}
BENCHMARK(computeAndRound)->Name("computeLookAngles+roundResults");

}  // namespace
}  // namespace dishaim::bench
