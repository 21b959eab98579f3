// The screen work of the map and the blow-up view: one idle pass of the map, the blow-up view's
// capture and redraw, and a whole-screen picture load.
#include <benchmark/benchmark.h>

#include "bench_console.h"
#include "console/graphics.h"
#include "console/image_files.h"
#include "console/keyboard.h"
#include "location/blow_up_view.h"
#include "location/cursor_moves.h"

namespace dishaim::bench {
namespace {

// The map shown with the cursor where the map starts it.
void showMap(BenchConsole& bench) {
    bench.startUpToGraphics();
    loadImage(bench.console, "USA.OVL");
    setLoadSegment(bench.console, 0);
    bench.state.cursorX = 331.0f;
    bench.state.cursorY = 30.0f;
    bench.state.latitude = 60.0f;
    bench.state.longitude = 100.0f;
}

// What the map does while no key is waiting: a poll, the ring drawn (up and to the right of the
// map point), both readouts rewritten, the ring taken away again.
void mapIdlePass(benchmark::State& run) {
    BenchConsole bench;
    showMap(bench);
    Console& console = bench.console;
    ProgramState& state = bench.state;
    for (auto _ : run) {
        benchmark::DoNotOptimize(pollKey(console));
        const float ringX = state.cursorX + 2.0f;
        const float ringY = state.cursorY - 2.0f;
        drawSpriteXor(console, ringX, ringY, state.cursorSprite);
        printReadouts(console, state);
        drawSpriteXor(console, ringX, ringY, state.cursorSprite);
    }
}
BENCHMARK(mapIdlePass)->Name("mapIdlePass");

// The blow-up view opened over the map and accepted at once: its banner, the capture of the
// 121x39 window, the five-fold redraw and the labels. The map and the program's state are put
// back, untimed, before each opening.
void blowUpView(benchmark::State& run) {
    BenchConsole bench;
    showMap(bench);
    bench.state.cursorX = 400.0f;  // over the middle of the country
    bench.state.cursorY = 100.0f;
    const ConsoleState mapScreen = bench.console.state;
    const ProgramState mapState = bench.state;
    const std::vector<KeyPress> accept = scriptKeys("<enter>");
    for (auto _ : run) {
        run.PauseTiming();
        bench.console.state = mapScreen;
        bench.state = mapState;
        bench.platform.type(accept);
        run.ResumeTiming();
        showBlowUpView(bench.console, bench.state);
    }
}
BENCHMARK(blowUpView)->Name("blowUpView");

void pictureLoad(benchmark::State& run) {
    BenchConsole bench;
    bench.startUpToGraphics();
    for (auto _ : run) {
        loadImage(bench.console, "USA.OVL");
        benchmark::DoNotOptimize(bench.console.state);
    }
}
BENCHMARK(pictureLoad)->Name("pictureLoad/USA.OVL");

}  // namespace
}  // namespace dishaim::bench
