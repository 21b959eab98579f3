// Number texts both ways: the default text and the pattern "###.##" of a number, and the
// conversion of a typed line into a number.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "console/line_conversion.h"
#include "console/number_text.h"

namespace dishaim::bench {
namespace {

// Results, readouts, a value in E notation and one with seven digits.
constexpr std::array<float, 6> kNumbers = {178.8f, 21.9f, -3.5f, 60.0f, 1.25e20f, 47.56757f};

// What a user types at the longitude prompt, from the plain to the unusual.
constexpr std::array<std::string_view, 6> kTypedLines = {"99",   " 101.5 ", "-1.25E+2",
                                                         "&H7F", "1 2 3",   "72.5#"};

void defaultText(benchmark::State& run) {
    std::size_t row = 0;
    for (auto _ : run) {
        benchmark::DoNotOptimize(formatNumber(kNumbers[row]));
        row = (row + 1) % kNumbers.size();
    }
}
BENCHMARK(defaultText)->Name("formatNumber");

void patternText(benchmark::State& run) {
    std::size_t row = 0;
    for (auto _ : run) {
        benchmark::DoNotOptimize(formatWithPattern("###.##", kNumbers[row]));
        row = (row + 1) % kNumbers.size();
    }
}
BENCHMARK(patternText)->Name("formatWithPattern/###.##");

void typedLine(benchmark::State& run) {
    std::size_t row = 0;
    for (auto _ : run) {
        benchmark::DoNotOptimize(readNumberLine(kTypedLines[row]));
        row = (row + 1) % kTypedLines.size();
    }
}
BENCHMARK(typedLine)->Name("readNumberLine");

}  // namespace
}  // namespace dishaim::bench
