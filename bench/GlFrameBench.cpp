// The OpenGL ES 2 renderer on llvmpipe (offscreen): a steady frame of the
// play screen with the keyboard, drawn and finished (glFinish), with its heap
// allocations counted twice: ours (operator new) and the driver's (the C
// allocator's other calls, all inside llvmpipe); and the memory one 2048 x 2048 atlas costs once it is
// uploaded.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <memory>

#include "bench/BenchMemory.h"
#include "bench/MallocCounter.h"
#include "tests/harness/GameScreens.h"
#include "desktop/gl/GlContext.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "tests/harness/AllocationCounter.h"
#include "tests/harness/TempAssets.h"

namespace {

// Measures the game on a real GL renderer: the time and allocations of a steady play-screen frame,
// and the growth in resident memory when one atlas is uploaded. Both benchmarks share one
// offscreen context, made on first use, and skip themselves when there is none. Each sets up its
// harness first and then puts the GL renderer in place, and removes that renderer at the end. GL
// may put work off, so glFinish comes before a reading that must include it.
constexpr int kWidth = 960, kHeight = 640;

// Made on the first call and kept until the program ends. A failed creation is kept as null and
// not tried again, so callers test for null before installGl.
desktop::GlContext* context() {
    static std::unique_ptr<desktop::GlContext> gl = [] {
        desktop::GlContext::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        return desktop::GlContext::create(o);
    }();
    return gl.get();
}

// The context must exist and is made current before the renderer is constructed, since GL calls
// need a current context.
void installGl() {
    context()->makeCurrent();
    engine::Director& d = engine::Director::instance();
    d.setRenderer(std::make_unique<engine::GlRenderer>(kWidth, kHeight));
    d.view().setFrameSize(engine::Size(kWidth, kHeight));
    // 960 x 640 over 480 x 320 is a scale of 2 on both axes, so NoBorder has nothing to crop.
    d.view().setDesignResolution(engine::Size(480, 320), engine::View::Policy::NoBorder);
}

void BM_GlSteadyFrame_play(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    {
        harness::GameScreens game("1");
        installGl();
        engine::Ptr<engine::Node> node = harness::buildScreen("play");
        harness::runScreen(game.h, node);
        game.h.advance(2.0);
        // Finishes the drawing left from the warm-up, so the first measured frame does not pay for
        // it.
        glFinish();
        // Ours: operator new. The driver's: the C allocator's calls that no operator new made.
        size_t total = 0, most = 0, driverTotal = 0, driverMost = 0, frames = 0;
        for (auto _ : state) {
            const size_t mallocsBefore = bench::mallocsOnThisThread();
            harness::AllocationScope scope;
            game.h.step();
            const size_t n = scope.count();
            glFinish();
            // `n` was read before glFinish, this count after it, so the driver's finishing work
            // lands here. An operator new also counts as a malloc: 14 mallocs with 3 from operator
            // new leave 11. Allocations on other threads are not seen.
            const size_t driver = bench::mallocsOnThisThread() - mallocsBefore - n;
            total += n;
            most = std::max(most, n);
            driverTotal += driver;
            driverMost = std::max(driverMost, driver);
            ++frames;
        }
        // `frames` is captured by value, so this must stay after the loop, when the count is
        // final.
        const auto mean = [frames](size_t sum) {
            return frames ? static_cast<double>(sum) / static_cast<double>(frames) : 0;
        };
        state.counters["allocs"] = mean(total);
        state.counters["allocs_max"] = static_cast<double>(most);
        state.counters["driver_allocs"] = mean(driverTotal);
        state.counters["driver_allocs_max"] = static_cast<double>(driverMost);
        engine::Director::instance().reset();
    }
    engine::Director::instance().setRenderer(nullptr);
}
BENCHMARK(BM_GlSteadyFrame_play)->Unit(benchmark::kMicrosecond);

void BM_GlAtlasMemory2048(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    harness::TempAssets assets;
    assets.writePng("atlas.png", 2048, 2048);
    double grown = 0;
    for (auto _ : state) {
        harness::Harness h{harness::Options{.assetRoot = assets.root().string()}};
        installGl();
        // Read after the renderer is installed, so what that costs is not charged to the atlas.
        const double before = bench::residentMiB();
        {
            engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage("atlas.png");
            auto scene = engine::Scene::create();
            auto sprite = engine::Sprite::createWithTexture(texture);
            sprite->setPosition(240, 160);
            scene->addChild(sprite);
            h.runScene(scene);  // drawn once: uploaded
            glFinish();
            // Read while texture, sprite and scene are still alive; after the reset the atlas
            // could already be gone.
            grown = bench::residentMiB() - before;
            engine::Director::instance().reset();
        }
        engine::Director::instance().setRenderer(nullptr);
    }
    state.counters["MiB"] = grown;
}
// One iteration, because `grown` keeps only the last one's value and a later one could reuse
// memory the process already holds.
BENCHMARK(BM_GlAtlasMemory2048)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
