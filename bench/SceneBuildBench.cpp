// Building a screen from a scene file of 200 nodes: reading, parsing and
// turning every element into a node (the loading step of every screen).
#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"

namespace {

void BM_BuildSceneFile200Nodes(benchmark::State& state) {
    harness::TempAssets assets;
    assets.writeSquareAtlas("bench", "square.png", 16);
    // 200 nodes come out as 20 groups of ten.
    assets.write("scenes/bench.xml", bench::generatedSceneFile(200));
    harness::Harness h{harness::Options{.assetRoot = assets.root().string()}};
    if (!toolkit::ImageManager::instance().loadAtlas(assets.path("bench.plist"), "bench")) {
        state.SkipWithError("cannot load the bench atlas");
        return;
    }

    size_t children = 0;
    for (auto _ : state) {
        // A fresh layer for each iteration, so nothing built before is reused; letting go of it at
        // the end of the iteration is timed too.
        engine::Ptr<bench::BenchLayer> layer = bench::BenchLayer::create();
        if (!layer->loadScene("scenes", "bench.xml")) {
            state.SkipWithError("the generated scene file did not load");
            return;
        }
        children = layer->childCount();
        benchmark::DoNotOptimize(layer.get());
    }
    // Any line in the log fails the benchmark, with the first one as its message, so a build that
    // loaded but complained does not pass as a valid time.
    if (!h.logLines().empty()) state.SkipWithError(h.logLines().front().c_str());
    state.counters["groups"] = static_cast<double>(children);
    // Counted in nodes, so the items-per-second column gives nodes built per second.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BuildSceneFile200Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
