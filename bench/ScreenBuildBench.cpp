// Each screen of the game built cold (every scene file read and parsed again,
// as the first time it is shown) beside the bare parse of its files with
// pugixml, so the table can print the ratio measured in the same run; and the
// same build warm (the parsed files kept, as every later time).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "tests/harness/GameScreens.h"
#include "engine/platform/FileUtils.h"

namespace {

void buildLoop(benchmark::State& state, const harness::Screen& screen, bool cold) {
    harness::GameScreens game(screen.gameMode);
    // One build first: what only the first build pays (fonts, atlas textures) stays out.
    harness::buildScreen(screen.name);
    bool built = true;
    for (auto _ : state) {
        if (cold) harness::dropParsedSceneFiles();
        engine::Ptr<engine::Node> node = harness::buildScreen(screen.name);
        built = built && node;
        benchmark::DoNotOptimize(node.get());
        node = nullptr;  // a screen is made and let go
        game.host().clearCalls();
        game.h.clearLog();
    }
    if (!built) state.SkipWithError("the screen was not built");
}

void parseLoop(benchmark::State& state, const harness::Screen& screen) {
    harness::GameScreens game(screen.gameMode);
    std::vector<std::string> paths;
    for (const std::string& f : screen.files) paths.push_back(engine::FileUtils::instance().fullPathForFilename(f));
    bool parsed = true;
    for (auto _ : state) {
        for (const std::string& p : paths) {
            pugi::xml_document doc;
            parsed = parsed && doc.load_file(p.c_str());
            benchmark::DoNotOptimize(doc.first_child());
        }
    }
    if (!parsed) state.SkipWithError("a scene file did not parse");
}

const bool registered = [] {
    for (const harness::Screen& s : harness::screens()) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("BM_ScreenBuildCold/" + name).c_str(),
                                     [&s](benchmark::State& st) { buildLoop(st, s, true); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ScreenBuildWarm/" + name).c_str(),
                                     [&s](benchmark::State& st) { buildLoop(st, s, false); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ScreenParse/" + name).c_str(),
                                     [&s](benchmark::State& st) { parseLoop(st, s); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
