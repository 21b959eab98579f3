// The screen work of the map and the blow-up view: one idle pass of the map, the blow-up view's
// capture and redraw, and a whole-screen picture load.
#include <benchmark/benchmark.h>

#include "app/start_up.h"
#include "bench_console.h"
#include "console/image_files.h"
#include "console/keyboard.h"
#include "location/blow_up_view.h"
#include "location/map_navigation.h"

namespace dishaim::bench {
namespace {

// What the map does while no key is waiting, as a host drives it: the session resumes the
// poll, which finds nothing; the ring is drawn (up and to the right of the map point), both
// readouts are rewritten, the ring is taken away again, and the next poll waits; the session
// notes whether the pass changed the screen.
void mapIdlePass(benchmark::State& run) {
    BenchSession bench(
        [](Console& console, ProgramState& state) -> Task<> {
            co_await startUp(console, state.sprites);
            co_await navigateMap(console, state.cursor, state.sprites);
        },
        "abc");
    for (auto _ : run) {
        benchmark::DoNotOptimize(bench.session.advance());
    }
}
BENCHMARK(mapIdlePass)->Name("mapIdlePass");

// The blow-up view opened over the map and accepted at once: its banner, the capture of the
// 121x39 window, the five-fold redraw and the labels. The map and the program's state are put
// back, untimed, before each opening, while the program waits for the key that opens it.
void blowUpView(benchmark::State& run) {
    BenchSession bench(
        [](Console& console, ProgramState& state) -> Task<> {
            co_await startUp(console, state.sprites);
            loadImage(console, "USA.OVL", kBenchCallSite);
            setLoadSegment(console, 0);
            state.cursor.cursorX = 400.0f;  // over the middle of the country
            state.cursor.cursorY = 100.0f;
            state.cursor.latitude = 60.0f;
            state.cursor.longitude = 100.0f;
            for (;;) {
                co_await waitForKey(console);
                co_await showBlowUpView(console, state.cursor, state.capture, state.sprites);
            }
        },
        "abc");
    Session& session = bench.session;
    const ConsoleState mapScreen = session.screen();
    const ProgramState mapState = session.state();
    const std::vector<TypedInput> openAndAccept = scriptInputs("<ctrl-v><enter>");
    for (auto _ : run) {
        run.PauseTiming();
        session.console().state = mapScreen;
        session.state() = mapState;
        for (const TypedInput& input : openAndAccept) session.push(input);
        run.ResumeTiming();
        benchmark::DoNotOptimize(session.advance());
    }
}
BENCHMARK(blowUpView)->Name("blowUpView");

void pictureLoad(benchmark::State& run) {
    BenchConsole bench;
    for (auto _ : run) {
        loadImage(bench.console, "USA.OVL", kBenchCallSite);
        benchmark::DoNotOptimize(bench.console.state);
    }
}
BENCHMARK(pictureLoad)->Name("pictureLoad/USA.OVL");

}  // namespace
}  // namespace dishaim::bench
