// The question screen: building it from "PlayScreen.xml" once the icon and
// the player have arrived (the scripted host answers inside the requests),
// and one frame of the screen with the typing keyboard shown.
#include <benchmark/benchmark.h>

#include "core/gameplay/PlayScene.h"
#include "engine/scene/Director.h"
#include "tests/harness/GameScreens.h"

namespace {

// Both on the game's screens harness: every atlas the loading scene loads, the
// host scripted for a typed question.
void BM_PlaySceneBuild(benchmark::State& state) {
    harness::GameScreens game;
    bool built = false;
    for (auto _ : state) {
        engine::Ptr<engine::Scene> scene = PlayScene::createScene(3, 1, false);
        auto* play = scene ? dynamic_cast<PlayScene*>(scene->childByName(PlayScene::kNodeName)) : nullptr;
        built = play && play->isBuilt();
        benchmark::DoNotOptimize(scene.get());
        game.host().clearCalls();
        game.h.clearLog();
    }
    if (!built) state.SkipWithError("the play screen was not built");
}
BENCHMARK(BM_PlaySceneBuild)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneFrameWithKeyboard(benchmark::State& state) {
    harness::GameScreens game;
    game.h.runScene(PlayScene::createScene(3, 1, false));
    game.h.advance(1.0);  // let the entry fades finish
    if (!game.h.find("answerTypeTypingHolder/keyboardHolder/keyboard")) {
        state.SkipWithError("no keyboard on the play screen");
        return;
    }
    for (auto _ : state) game.h.step();
    state.counters["commands"] = static_cast<double>(game.h.lastFrame().size());
}
BENCHMARK(BM_PlaySceneFrameWithKeyboard)->Unit(benchmark::kMicrosecond);

}  // namespace
