#pragma once
// The level lists under test: the headless harness on the game's assets, the
// shared images at "-lowres" (one pixel per point, as the headless view
// draws), a clean bridge, the scripted host installed and a player in the
// cache. The list is pushed over a plain root scene named "root", as the home
// screen pushes it.
#include <gtest/gtest.h>

#include <string>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/lang/Language.h"
#include "core/scenes/LevelsMenu.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/MenuItem.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

class LevelsSceneFixture : public ::testing::Test {
protected:
    LevelsSceneFixture() {
        harness::Harness::addResetStep("levels-bridge", [] {
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
        });
        h = std::make_unique<harness::Harness>();
        Language::reloadInstanceForTesting();  // the game's catalogue at its default language, whatever ran before
        host.install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        auto root = engine::Scene::create();
        root->setName("root");
        h->runScene(root);
    }
    ~LevelsSceneFixture() override {
        host.uninstall();
        h.reset();
    }

    static bridge::User player(const std::string& mode, int totalIcons, int answeredTotal, int iconsPerLevel) {
        bridge::User user;
        user.credits = 30;
        user.gameMode = mode;
        user.iconsPerLevel = iconsPerLevel;
        user.totalIcons = totalIcons;
        user.answeredTotal = answeredTotal;
        user.levelTime = 300;
        return user;
    }
    // Puts the player in the cache (as the loading screen leaves it) and scripts the host with it.
    void cachePlayer(const bridge::User& user) {
        MyUser::getInstance()->getUserCallback(user);
        host.setUser(user);
    }
    static bridge::Icon typedIcon() {
        bridge::Icon icon;
        icon.id = 101;
        icon.userCredits = 30;
        icon.answer = "ANNA";
        icon.questionType = "image";
        icon.answerType = "write";
        return icon;
    }

    // Pushes `scene` over the running one and lets it enter.
    void push(engine::Ptr<engine::Scene> scene) {
        ASSERT_TRUE(scene);
        engine::Director::instance().pushScene(scene);
        h->step();
    }

    LevelsMenu* menu() const { return dynamic_cast<LevelsMenu*>(h->find("list/scroll")); }
    engine::MenuItem* item(int n) const {
        return dynamic_cast<engine::MenuItem*>(h->find("levelItem-" + std::to_string(n)));
    }
    std::string itemLabel(int n, const std::string& name) const {
        engine::MenuItem* it = item(n);
        auto* label = it ? dynamic_cast<engine::Label*>(it->childByName(name)) : nullptr;
        return label ? label->string() : "<no label " + name + " in item " + std::to_string(n) + ">";
    }
    bool itemChildVisible(int n, const std::string& name) const {
        engine::MenuItem* it = item(n);
        engine::Node* child = it ? it->childByName(name) : nullptr;
        return child && child->isVisible();
    }
    // What the screen's "message" label says while it has no list; "" when the label is hidden.
    std::string message() const {
        auto* label = dynamic_cast<engine::Label*>(h->find("message"));
        if (!label) return "<no message label>";
        return label->isVisible() ? label->string() : "";
    }
    // The running fade, or null.
    engine::TransitionFade* fade() const { return dynamic_cast<engine::TransitionFade*>(h->runningScene()); }

    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
};
