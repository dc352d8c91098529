// One frame step (actions, schedules, drawing into the recording renderer)
// of a scene of 200 sprites that all run endless move and fade actions.
#include <benchmark/benchmark.h>

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"

namespace {

void BM_Frame200NodesWithActions(benchmark::State& state) {
    harness::TempAssets assets;
    assets.writeSquareAtlas("bench", "square.png", 16);
    harness::Harness h{harness::Options{.assetRoot = assets.root().string()}};
    // The sprites below ask for "bench::square.png", which needs the atlas loaded under the name
    // "bench".
    if (!toolkit::ImageManager::instance().loadAtlas(assets.path("bench.plist"), "bench")) {
        state.SkipWithError("cannot load the bench atlas");
        return;
    }

    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    for (int i = 0; i < 200; ++i) {
        engine::Ptr<engine::Sprite> sprite = toolkit::ImageManager::instance().frameSprite("bench::square.png");
        // A grid of 20 columns and 10 rows, 24 by 32 units a cell: sprite 0 sits at (12, 16),
        // sprite 199 at (468, 304).
        sprite->setPosition(static_cast<float>(i % 20) * 24 + 12, static_cast<float>(i / 20) * 32 + 16);
        // Seven durations from 0.5 to 1.1 seconds, so the sprites do not all change to their next
        // action in the same frame.
        const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
        // The second move undoes the first, so a sprite returns to its cell after each round and
        // does not drift away, however many frames are run.
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(d, engine::Vec2(10, 5)), engine::MoveBy::create(d, engine::Vec2(-10, -5))})));
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeTo::create(d, 80), engine::FadeTo::create(d, 255)})));
        scene->addChild(sprite);
    }
    h.runScene(scene);

    engine::Director& director = engine::Director::instance();
    // The fixed step moves the actions on by the same game time in each iteration, however long
    // the frame really took.
    for (auto _ : state) director.mainLoop(harness::Harness::kFrame);
    state.counters["quads"] = static_cast<double>(h.renderer().quadCount());
    // One item is one frame, so the items-per-second column reads as frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame200NodesWithActions)->Unit(benchmark::kMicrosecond);

}  // namespace
