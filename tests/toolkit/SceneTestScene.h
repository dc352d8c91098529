#pragma once
// A scene owner for the loader tests: records what the loader asks of it.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/EventLog.h"
#include "toolkit/SceneFile.h"
#include "toolkit/SceneNode.h"

namespace scenetest {

inline std::string dataDir() { return std::string(QUIZ_TEST_DATA_DIR) + "/scenes"; }

class TestScene : public engine::Scene, public toolkit::SceneNode {
public:
    static engine::Ptr<TestScene> create() {
        auto s = engine::make<TestScene>();
        if (!s->init()) return nullptr;
        return s;
    }
    bool init() override { return engine::Scene::init() && initSceneNode(); }

    // Descriptions starting with "cb_" get a handler that records the press.
    Callback callbackFor(const std::string& description) override {
        asked.push_back(description);
        if (description.rfind("cb_", 0) != 0) return {};
        return [this, description](engine::Ref* item) { pressed.emplace_back(description, item); };
    }
    // Handles <params>, reading its children's attributes.
    bool onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) override {
        custom.push_back(tag);
        if (tag != "params") return false;
        for (auto p : element.children()) params.emplace_back(p.attribute("name").value(), p.attribute("value").value());
        return true;
    }

    std::vector<std::string> asked;
    std::vector<std::pair<std::string, engine::Ref*>> pressed;
    std::vector<std::string> custom;
    std::vector<std::pair<std::string, std::string>> params;
};

// Runs with the asset root on the scene fixtures and a clean director.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        previousRoot_ = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(dataDir());
        toolkit::EventLog::clear();
        scene = TestScene::create();
        ASSERT_TRUE(scene);
    }
    void TearDown() override {
        scene.reset();
        engine::Director::instance().reset();
        engine::FileUtils::instance().setAssetRoot(previousRoot_);
        toolkit::SceneFile::clearCache();
    }
    // Makes the scene the running one so its actions step.
    void run() {
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().mainLoop(0);
    }
    void advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine::Director::instance().mainLoop(1.f / 60);
    }

    engine::Ptr<TestScene> scene;

private:
    std::string previousRoot_;
};

}  // namespace scenetest
