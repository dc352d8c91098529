// Scene files built from any bytes by a scene owner.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

namespace {

class FuzzScene : public engine::Scene, public toolkit::SceneNode {
public:
    // Both bases need setting up; the scene part goes first, and its failure skips initSceneNode.
    bool init() override { return engine::Scene::init() && initSceneNode(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("quiz-scene-fuzz-" + std::to_string(getpid()) + ".xml")).string();
    {
        // The inner scope closes the stream, so the bytes are written out before loadScene opens
        // the path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto scene = engine::make<FuzzScene>();
    if (scene->init() && scene->loadScene(path)) {
        scene->runEvent("onEnter");
        scene->applyEffects();
        for (int i = 0; i < 3; ++i) engine::Director::instance().mainLoop(1.f / 60.f);
    }
    // The scene is let go before the director is reset, and both happen for a refused file too.
    scene.reset();
    engine::Director::instance().reset();
    std::remove(path.c_str());
    return 0;
}
