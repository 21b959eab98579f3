// Whole runs of the headless front-end, each made afresh: the start up to its first wait, and one
// whole calculation from the start pictures to the "Y" that brings the map back.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_console.h"
#include "platform/headless/headless_front_end.h"

namespace dishaim::bench {
namespace {

// The start pictures, map moves of both sizes, the blow-up view with a move, the satellite typed
// in, the results, and "Y": the run stops at the map's second empty wait.
constexpr const char* kOneCalculation =
    "abc<down><down><left>4<ctrl-v><right><up><enter>99<enter>W<enter>Y";

void timeRuns(benchmark::State& run, const std::string& script) {
    CommandLine commandLine;
    commandLine.frontEnd = FrontEndChoice::headless;
    commandLine.keyScript = script;
    commandLine.picturesDir = DISHAIM_ASSETS_DIR;
    for (auto _ : run) {
        const int status = runHeadlessFrontEnd(commandLine);
        if (status != exitStatus(hostEnded(RunEnd::scriptUsedUp))) {
            run.SkipWithError(
                ("the run did not reach the end of its script: status " + std::to_string(status))
                    .c_str());
            break;
        }
    }
}

// The sprites made, the title picture loaded, two empty waits there.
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
