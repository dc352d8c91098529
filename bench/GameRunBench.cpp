// The game as a whole, headless, with the substitute host on a throw-away
// database: start-up to the first drawn frame; the first frame of a play
// screen after its atlases were decoded ahead; decoding one 2048 x 2048
// atlas; and the sample game played through by the auto-player, as game
// time over real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "tests/harness/GameScreens.h"
#include "core/app/GameNavigation.h"
#include "core/app/GameApplication.h"
#include "core/scenes/LoaderScene.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/scenes/TheEndScene.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "host/SubstituteHost.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

void resetApp() {
    Callbacks::resetForTesting();
    MyUser::getInstance()->resetForTesting();
    GameNavigation::install();
    PlayHeartsCounter::resetForTesting();
}

// The substitute host on a fresh database under `folder`.
std::unique_ptr<host::SubstituteHost> startHost(const harness::TempAssets& folder) {
    host::SubstituteHost::Options o;
    o.databasePath = folder.path("host.sqlite");
    o.assetRoot = harness::gameAssetDir();
    o.countAutoPlay = true;  // the auto-player's answers move the game on to its end
    auto made = host::SubstituteHost::create(o);
    if (made) {
        made->install();
        made->start();
    }
    return made;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        harness::TempAssets folder;
        harness::Harness h;
        resetApp();
        engine::TextureCache::instance().setAsyncDecoding(false);
        auto host = startHost(folder);
        state.ResumeTiming();
        {
            GameApplication app;
            app.setFrameSize(960, 640);
            app.run();
            engine::Director::instance().mainLoop(0.f);
            benchmark::DoNotOptimize(engine::Director::instance().runningScene());
            state.PauseTiming();
            engine::Director::instance().reset();
        }
        host->uninstall();
        resetApp();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// The step in which the play screen is made and first drawn, with every
// atlas it shows decoded before (what the loading scene and the preload step do).
void BM_FirstPlayFrame(benchmark::State& state) {
    harness::GameScreens game("1");
    toolkit::setResolutionSuffix("");  // the keyboard atlas of phones with 1080 pixels and more: 2048 x 1024
    for (auto _ : state) {
        state.PauseTiming();
        // The last play screen goes first, or it would keep the keyboard's texture alive.
        engine::Director::instance().replaceScene(engine::Scene::create());
        game.h.step();
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile("app assets/images/playScreen/keyboard.plist");
        engine::TextureCache::instance().removeUnusedTextures();
        harness::preloadPlayScreen();
        // The level list is on screen for a while before a level is chosen: the decodes end meanwhile.
        engine::TextureCache::instance().waitForPendingDecodes();
        game.h.step();
        state.ResumeTiming();
        engine::Director::instance().replaceScene(PlayScene::createScene(3, 1, false));
        game.h.step();
        state.PauseTiming();
        game.host().clearCalls();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayFrame)->Unit(benchmark::kMillisecond);

void BM_AtlasDecode2048(benchmark::State& state) {
    harness::TempAssets assets;
    assets.writePng("atlas.png", 2048, 2048);
    harness::Harness h{harness::Options{.assetRoot = assets.root().string()}};
    for (auto _ : state) {
        engine::Ptr<engine::Image> image = engine::Image::createWithFile("atlas.png");
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_AtlasDecode2048)->Unit(benchmark::kMillisecond);

// Ten minutes of the sample game from level 1, the auto-player answering
// (question after question, with every fade and delay the player sees).
void BM_WholeGameAutoPlayed(benchmark::State& state) {
    constexpr long kFrames = 60L * 60 * 10;
    double gameSeconds = 0, wallSeconds = 0, answered = 0;
    for (auto _ : state) {
        harness::TempAssets folder;
        harness::Harness h;
        resetApp();
        auto host = startHost(folder);
        if (!host) {
            state.SkipWithError("the substitute host did not start");
            return;
        }
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        const auto start = std::chrono::steady_clock::now();
        h.runScene(PlayScene::createScene(1, 1, true));
        for (long frames = 0; frames < kFrames && h.runningSceneName() != TheEndScene::kNodeName; frames += 60)
            h.step(60);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += static_cast<double>(engine::Director::instance().totalFrames()) / 60.0;
        answered += host->user().answeredTotal;
        engine::Director::instance().reset();
        host->uninstall();
        resetApp();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / n;
    state.counters["answered"] = answered / n;
    state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_WholeGameAutoPlayed)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
