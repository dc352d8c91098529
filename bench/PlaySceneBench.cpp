// The question screen: building it from "PlayScreen.xml" once the icon and
// the player have arrived (the scripted host answers inside the requests),
// and one frame of the screen with the typing keyboard shown.
#include <benchmark/benchmark.h>

#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "engine/scene/Director.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// The harness on the game's assets with the host scripted for a typed question.
struct PlayBench {
    PlayBench() {
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        host.install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        bridge::User user;
        user.credits = 30;
        user.totalIcons = 100;
        user.answeredTotal = 10;
        host.setUser(user);
        bridge::Icon icon;
        icon.id = 101;
        icon.userCredits = 30;
        icon.description = "Who sings it?";
        icon.answer = "THE BEATLES";
        icon.questionType = "image";
        icon.answerType = "write";
        host.setIcon(icon);
    }
    ~PlayBench() {
        host.uninstall();
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
    }

    harness::Harness h;
    ScriptedHost host;
};

void BM_PlaySceneBuild(benchmark::State& state) {
    PlayBench bench;
    bool built = false;
    for (auto _ : state) {
        engine::Ptr<engine::Scene> scene = PlayScene::createScene(3, 1, false);
        auto* play = scene ? dynamic_cast<PlayScene*>(scene->childByName(PlayScene::kNodeName)) : nullptr;
        built = play && play->isBuilt();
        benchmark::DoNotOptimize(scene.get());
        bench.host.clearCalls();
    }
    if (!built) state.SkipWithError("the play screen was not built");
}
BENCHMARK(BM_PlaySceneBuild)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneFrameWithKeyboard(benchmark::State& state) {
    PlayBench bench;
    bench.h.runScene(PlayScene::createScene(3, 1, false));
    bench.h.advance(1.0);  // let the entry fades finish
    if (!bench.h.find("answerTypeTypingHolder/keyboardHolder/keyboard")) {
        state.SkipWithError("no keyboard on the play screen");
        return;
    }
    for (auto _ : state) bench.h.step();
    state.counters["commands"] = static_cast<double>(bench.h.lastFrame().size());
}
BENCHMARK(BM_PlaySceneFrameWithKeyboard)->Unit(benchmark::kMicrosecond);

}  // namespace
