#pragma once
// A headless engine on the game's assets, the shared images loaded, a clean
// bridge and player cache, and the scripted host installed. The screen under
// test is pushed over a plain root scene named "root", as the play screen
// pushes the store.
#include <gtest/gtest.h>

#include <string>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        resetBridge();
        host.install();
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts.plist", "hearts");
        auto root = engine::Scene::create();
        root->setName("root");
        h.runScene(root);
    }
    ~SceneFixture() override {
        host.uninstall();
        resetBridge();
    }

    static void resetBridge() {
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
    }

    static Callbacks::User userWithCredits(int credits) {
        Callbacks::User u;
        u.credits = credits;
        return u;
    }

    // Pushes `scene` over the running one and lets it enter.
    void push(engine::Ptr<engine::Scene> scene) {
        ASSERT_TRUE(scene);
        engine::Director::instance().pushScene(scene);
        h.step();
    }

    std::string labelText(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(h.find(path));
        return label ? label->string() : "<no label at " + path + ">";
    }

    harness::Harness h;
    ScriptedHost host;
};
