// Whole runs in the headless runner, each made afresh: the start up to its first wait, and one
// whole calculation from the start pictures to the "Y" that brings the map back.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_console.h"
#include "platform/headless/headless_platform.h"

namespace dishaim::bench {
namespace {

// The start pictures, map moves of both sizes, the blow-up view with a move, the satellite typed
// in, the results, and "Y": the run stops at the map's second idle poll.
constexpr const char* kOneCalculation =
    "abc<down><down><left>4<ctrl-v><right><up><enter>99<enter>W<enter>Y";

void timeRuns(benchmark::State& run, const std::string& script) {
    const std::vector<std::string> pictures = assetDirectories();
    for (auto _ : run) {
        HeadlessRun headless(script, pictures);
        const RunOutcome outcome = headless.runProgram();
        if (outcome.kind != EndKind::stopped) {
            run.SkipWithError(
                ("the run did not reach the end of its script: " + outcome.report).c_str());
            break;
        }
        benchmark::DoNotOptimize(headless.state.azimuth);
    }
}

// The sprites made, the title picture loaded, two empty polls at its wait.
void startToFirstPoll(benchmark::State& run) {
    timeRuns(run, "");
}
BENCHMARK(startToFirstPoll)->Name("headlessStartToFirstPoll");

void wholeCalculation(benchmark::State& run) {
    timeRuns(run, kOneCalculation);
}
BENCHMARK(wholeCalculation)->Name("wholeCalculation");

}  // namespace
}  // namespace dishaim::bench
