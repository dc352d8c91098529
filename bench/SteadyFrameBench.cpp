// A steady frame of the screens a player looks at longest (the play screen
// with the typing keyboard, home, the level list): the screen runs for two
// seconds first, so entry fades are over; then every frame is timed and its
// heap allocations counted.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "tests/harness/GameScreens.h"
#include "tests/harness/AllocationCounter.h"

namespace {

void steadyFrame(benchmark::State& state, const char* screen, const char* mode) {
    harness::GameScreens game(mode);
    engine::Ptr<engine::Node> node = harness::buildScreen(screen);
    if (!node) {
        state.SkipWithError("the screen was not built");
        return;
    }
    harness::runScreen(game.h, node);
    game.h.advance(2.0);
    size_t total = 0, most = 0, frames = 0;
    for (auto _ : state) {
        harness::AllocationScope scope;
        game.h.step();
        const size_t n = scope.count();
        total += n;
        most = std::max(most, n);
        ++frames;
    }
    state.counters["allocs"] = frames ? static_cast<double>(total) / static_cast<double>(frames) : 0;
    state.counters["allocs_max"] = static_cast<double>(most);
    state.counters["commands"] = static_cast<double>(game.h.lastFrame().size());
}

void BM_SteadyFrame_play(benchmark::State& s) { steadyFrame(s, "play", "1"); }
void BM_SteadyFrame_home(benchmark::State& s) { steadyFrame(s, "home", "1"); }
void BM_SteadyFrame_levels(benchmark::State& s) { steadyFrame(s, "levels", "2"); }
BENCHMARK(BM_SteadyFrame_play)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrame_home)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrame_levels)->Unit(benchmark::kMicrosecond);

}  // namespace
