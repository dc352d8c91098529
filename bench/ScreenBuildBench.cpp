// Each screen of the game built cold (every scene file read and parsed again,
// as the first time it is shown), built warm (the parsed files kept, as every
// later time) and its files parsed bare with pugixml, the three taken in turn
// inside one run of the benchmark (a cold build, a warm build, a parse, again
// and again), so the table's ratios compare figures of the same moment. The
// play, store and report screens are built once more on the substitute host
// (the desktop program's host, answering from its database) beside the
// scripted host that answers from memory.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"
#include "host/SubstituteHost.h"
#include "tests/harness/GameScreens.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/LayeredScene.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::time_point from) {
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
}


// The substitute host on a fresh database, in place of the scripted host, its player handed to the core.
std::unique_ptr<host::SubstituteHost> startSubstituteHost(const harness::TempAssets& folder, const char* gameMode) {
    host::SubstituteHost::Options o;
    o.databasePath = folder.path("host.sqlite");
    o.assetRoot = harness::gameAssetDir();
    o.gameMode = gameMode;
    o.forceGameMode = true;
    auto made = host::SubstituteHost::create(o);
    if (!made) return nullptr;
    made->install();
    made->start();
    MyUser::getInstance()->getUserCallback(made->user());
    return made;
}

// Whether the screen was made, and for the play screen also built from its file (its question arrived).
bool built(engine::Node* node) {
    auto* scene = dynamic_cast<toolkit::LayeredScene*>(node);
    if (auto* play = scene ? dynamic_cast<PlayScene*>(scene->mainLayer()) : nullptr) return play->isBuilt();
    return node != nullptr;
}

bool onSubstituteHost_ = false;  // the round running now is on the substitute host

// The three phases of a round, kept out of line so an instruction count
// (callgrind, docs/testing.md) can name each one.
// The screen as buildScreen makes it, but for the play screen on the
// substitute host: level 1, the sample catalogue's only classic level.
// On the substitute host each play screen gets the level's next question, so
// its pictures are new ones: decoded on the loader thread (as in the game, where
// the screen is made during the last one's fade) and delivered in a frame
// step, the wait for the decode left out of the figure (`waitedUs`).
double waitedUs = 0;

engine::Ptr<engine::Node> build(const harness::Screen& screen) {
    if (std::string(screen.name) != "play" || !onSubstituteHost_) return harness::buildScreen(screen.name);
    engine::Ptr<engine::Scene> scene = PlayScene::createScene(1, 1, false);
    if (scene && !built(scene.get())) {
        const Clock::time_point t = Clock::now();
        engine::TextureCache::instance().waitForPendingDecodes();
        waitedUs += microseconds(t);
        engine::Director::instance().mainLoop(0.f);  // the decodes are delivered: the screen is built
    }
    return scene;
}

[[gnu::noinline]] bool coldBuild(const harness::Screen& screen) {
    harness::dropParsedSceneFiles();
    engine::Ptr<engine::Node> node = build(screen);
    benchmark::DoNotOptimize(node.get());
    return built(node.get());  // a screen is made and let go
}

[[gnu::noinline]] bool warmBuild(const harness::Screen& screen) {
    engine::Ptr<engine::Node> node = build(screen);
    benchmark::DoNotOptimize(node.get());
    return built(node.get());
}

[[gnu::noinline]] bool bareParse(const std::vector<std::string>& paths) {
    bool parsed = true;
    for (const std::string& p : paths) {
        pugi::xml_document doc;
        parsed = parsed && doc.load_file(p.c_str());
        benchmark::DoNotOptimize(doc.first_child());
    }
    return parsed;
}

void roundLoop(benchmark::State& state, const harness::Screen& screen, bool substituteHost) {
    harness::GameScreens game(screen.gameMode);
    harness::TempAssets folder;
    std::unique_ptr<host::SubstituteHost> host;
    if (substituteHost && !(host = startSubstituteHost(folder, screen.gameMode))) {
        state.SkipWithError("the substitute host did not start");
        return;
    }
    onSubstituteHost_ = substituteHost;
    engine::TextureCache::instance().setAsyncDecoding(substituteHost);  // the harness decodes at once
    std::vector<std::string> paths;
    for (const std::string& f : screen.files) paths.push_back(engine::FileUtils::instance().fullPathForFilename(f));
    // One build first: what only the first build pays (fonts, atlas textures) stays out.
    build(screen);
    bool allBuilt = true, parsed = true;
    double cold = 0, warm = 0, parse = 0;
    for (auto _ : state) {
        waitedUs = 0;
        Clock::time_point t = Clock::now();
        allBuilt = coldBuild(screen) && allBuilt;
        const double coldNow = microseconds(t) - waitedUs;
        cold += coldNow;
        waitedUs = 0;
        t = Clock::now();
        allBuilt = warmBuild(screen) && allBuilt;
        warm += microseconds(t) - waitedUs;
        t = Clock::now();
        parsed = bareParse(paths) && parsed;
        parse += microseconds(t);
        state.SetIterationTime(coldNow / 1e6);
        game.host().clearCalls();
        game.h.clearLog();
    }
    if (!allBuilt) state.SkipWithError("the screen was not built");
    if (!parsed) state.SkipWithError("a scene file did not parse");
    engine::TextureCache::instance().setAsyncDecoding(false);
    const double n = static_cast<double>(state.iterations());
    state.counters["cold_us"] = cold / n;
    state.counters["warm_us"] = warm / n;
    state.counters["parse_us"] = parse / n;
}

// The screens built on the substitute host too.
bool onSubstituteHost(const std::string& name) { return name == "play" || name == "store" || name == "report"; }

const bool registered = [] {
    // QUIZ_BENCH_ROUNDS=N fixes the rounds (for instruction counts under callgrind, where timing is meaningless).
    const char* rounds = std::getenv("QUIZ_BENCH_ROUNDS");
    const long fixedRounds = rounds ? std::atol(rounds) : 0;
    for (const harness::Screen& s : harness::screens()) {
        const std::string name = s.name;
        for (bool substitute : {false, true}) {
            if (substitute && !onSubstituteHost(name)) continue;
            auto* b = benchmark::RegisterBenchmark(
                ((substitute ? "BM_HostScreenRound/" : "BM_ScreenRound/") + name).c_str(),
                [&s, substitute](benchmark::State& st) { roundLoop(st, s, substitute); });
            b->UseManualTime()->Unit(benchmark::kMicrosecond);
            if (fixedRounds > 0) b->Iterations(fixedRounds);
        }
    }
    return true;
}();

}  // namespace
