// The game as a whole, headless, with the substitute host on a throw-away
// database: start-up to the first drawn frame; the first frame of a play
// screen after its atlases were decoded ahead; decoding one 2048 x 2048
// atlas; and the sample game played to its end screen, as game time over
// real time and answers per second.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "tests/harness/GameScreens.h"
#include "core/app/GameNavigation.h"
#include "core/app/GameApplication.h"
#include "core/scenes/LoaderScene.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/scenes/TheEndScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "host/SubstituteHost.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"
#include "toolkit/LayeredScene.h"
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

// CPU time of the calling thread (the frame loop), in seconds.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A headless renderer that sorts and flushes every command as a real one does
// and then drops it: the test renderer copies each command and its uniforms so
// tests can read a frame back, which is the harness's cost, not the game's.
class DiscardingRenderer : public engine::Renderer {
protected:
    void drawCommands(std::span<const engine::RenderCommand* const>) override {}
};

// The play scene on screen, or null.
PlayScene* runningPlayScene() {
    auto* scene = dynamic_cast<toolkit::LayeredScene*>(engine::Director::instance().runningScene());
    return scene ? dynamic_cast<PlayScene*>(scene->mainLayer()) : nullptr;
}

// What the auto-player leaves to the player (five text options, picture
// options): the bench answers it, right, once it has been on screen this long.
constexpr double kPlayerAnswersAfter = 2.0;

bool leftToThePlayer(const PlayScene& play) {
    const std::string& type = play.currentIcon().answerType;
    return type == "selectFiveOptions" || type == "selectFiveImages" || type == "selectFullImage";
}

// Whether the host holds every question of `level` as done (its levels info
// text "[50,12,]" against the classic level size).
bool levelDone(const host::SubstituteHost& host, int level) {
    const std::string text = host.levelsInfoText();
    size_t at = 1;
    for (int l = 1; l < level && at != std::string::npos; ++l) at = text.find(',', at) + 1;
    const int done = at == std::string::npos ? 0 : std::atoi(text.c_str() + at);
    const int total = host.user().totalIcons;
    const int size = host::SubstituteHost::kClassicLevelSize;
    return done >= std::min(size, total - (level - 1) * size);
}

// The sample game from level 1 to the end screen: the auto-player answers
// (question after question, with every fade and delay the player sees) and
// the bench answers what it leaves after 2 s and, at the end of a level,
// starts the next one (as the player would in the level list). Pictures decode on the loader
// thread as in the game; the frame steps count those decoded on the frame-loop
// thread instead (`frame_decodes`).
void BM_WholeGamePlayedToTheEnd(benchmark::State& state) {
    constexpr long kMostFrames = 60L * 60 * 60;  // an hour of game time: stuck, not slow
    double gameSeconds = 0, wallSeconds = 0, mainSeconds = 0, waitSeconds = 0, answered = 0, decodes = 0,
           byBench = 0;
    bool ended = true;
    for (auto _ : state) {
        harness::TempAssets folder;
        harness::Harness h;
        resetApp();
        engine::TextureCache::instance().setAsyncDecoding(true);
        engine::Director::instance().setRenderer(std::make_unique<DiscardingRenderer>());
        auto host = startHost(folder);
        if (!host) {
            state.SkipWithError("the substitute host did not start");
            return;
        }
        toolkit::setResolutionSuffix("-lowres");
        // What the loading scene and the level list load before the first question.
        for (const char* atlas : {"common-images", "game-art", "hearts"})
            toolkit::ImageManager::instance().loadAtlas(std::string("app assets/images/") + atlas + "-lowres.plist",
                                                        atlas);
        harness::preloadPlayScreen();
        const auto start = std::chrono::steady_clock::now();
        const double mainStart = threadCpuSeconds();
        const auto runScene = [&](engine::Ptr<engine::Scene> scene) {  // a frame step too
            const uint64_t before = engine::Image::decodesOnThisThread();
            h.runScene(std::move(scene));
            decodes += static_cast<double>(engine::Image::decodesOnThisThread() - before);
        };
        runScene(PlayScene::createScene(1, 1, true));
        const PlayScene* seen = nullptr;
        long seenAt = 0;
        long frames = 0;
        for (; frames < kMostFrames && h.runningSceneName() != TheEndScene::kNodeName; ++frames) {
            // A frame of the game lasts 1/60 s, far longer than a picture's decode on the loader
            // thread: waiting for it here keeps a step of microseconds from adding game time.
            if (engine::TextureCache::instance().pendingLoadCount() > 0) {
                const auto waitStart = std::chrono::steady_clock::now();
                engine::TextureCache::instance().waitForPendingDecodes();
                waitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - waitStart).count();
            }
            const uint64_t before = engine::Image::decodesOnThisThread();
            h.step();
            decodes += static_cast<double>(engine::Image::decodesOnThisThread() - before);
            PlayScene* play = runningPlayScene();
            if (!play || !play->isBuilt() || play->isJudged() || play->isLeaving()) continue;
            if (play != seen) {
                seen = play;
                seenAt = frames;
                // A level played through: the player picks the next one in the level list.
                if (levelDone(*host, PlayScene::_level) && PlayScene::_level < host->levelCount()) {
                    runScene(PlayScene::createScene(PlayScene::_level + 1, 1, true));
                    continue;
                }
            }
            if (!leftToThePlayer(*play) || frames - seenAt < static_cast<long>(kPlayerAnswersAfter * 60)) continue;
            const std::string& right = play->currentRightOptionName();
            if (auto press = play->callbackFor(right.empty() ? "answerOption1" : right)) {
                press(play);
                ++byBench;
            }
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        mainSeconds += threadCpuSeconds() - mainStart;
        gameSeconds += static_cast<double>(frames) / 60.0;
        answered += host->user().answeredTotal;
        if (h.runningSceneName() != TheEndScene::kNodeName) {
            ended = false;
            PlayScene* play = runningPlayScene();
            std::fprintf(stderr, "the game stopped at %s after %ld frames, %d answers%s%s\n",
                         h.runningSceneName().c_str(), frames, host->user().answeredTotal,
                         play ? ", on icon " : "", play ? std::to_string(play->currentIcon().id).c_str() : "");
        }
        engine::Director::instance().reset();
        host->uninstall();
        resetApp();
    }
    if (!ended) {
        state.SkipWithError("the game did not reach its end screen");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / n;
    state.counters["answered"] = answered / n;
    state.counters["answered_by_bench"] = byBench / n;
    state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["answers_per_s"] = wallSeconds > 0 ? answered / wallSeconds : 0;
    state.counters["frame_decodes"] = decodes / n;
    state.counters["main_speedup"] = mainSeconds > 0 ? gameSeconds / mainSeconds : 0;
    state.counters["wait_ms"] = waitSeconds * 1000 / n;
}
BENCHMARK(BM_WholeGamePlayedToTheEnd)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
