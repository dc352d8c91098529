#pragma once
// A booted game for play-scene scenarios: the headless harness on the game's
// assets, the scripted host installed and answering at once, the shared
// images loaded as the loading screen would, and a player and a question
// scripted. Tests change the scripted records before start().
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

class PlayFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Harness::addResetStep("play-flow-bridge", [] {
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
        });
        h = std::make_unique<harness::Harness>();
        host.install();
        // The headless view draws one pixel per point, as the low-resolution assets expect.
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        host.setUser(player(4, 50));
        host.setIcon(typedIcon("ANNA"));
    }
    void TearDown() override {
        host.uninstall();
        h.reset();
    }

    static bridge::User player(int answeredTotal, int totalIcons) {
        bridge::User user;
        user.credits = 30;
        user.gameMode = "1";
        user.iconsPerLevel = 10;
        user.totalIcons = totalIcons;
        user.answeredTotal = answeredTotal;
        return user;
    }
    static bridge::Icon typedIcon(const std::string& answer) {
        bridge::Icon icon;
        icon.id = 101;
        icon.userCredits = 30;
        icon.description = "Who sings it?";
        icon.answer = answer;
        icon.userScore = 120;
        icon.questionType = "image";
        icon.answerType = "write";
        return icon;
    }
    static bridge::Icon optionIcon() {
        bridge::Icon icon = typedIcon("C");
        icon.id = 201;
        icon.answerType = "select";
        icon.option1 = "A";
        icon.option2 = "B";
        icon.option3 = "C";
        icon.option4 = "D";
        icon.rightOption = "C";
        return icon;
    }

    // Runs a play scene of level 3 at difficulty 1, as a level list would.
    void start() { h->runScene(PlayScene::createScene(3, 1, false)); }

    // The play scene on screen (the one faded to while a fade runs), or null.
    PlayScene* play() const {
        engine::Scene* scene = h->runningScene();
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->inScene();
        return scene ? dynamic_cast<PlayScene*>(scene->childByName(PlayScene::kNodeName)) : nullptr;
    }
    engine::Node* node(const std::string& path) const { return play() ? play()->childByPath(path) : nullptr; }
    bool visible(const std::string& path) const {
        engine::Node* n = node(path);
        return n && n->isVisible();
    }
    std::string lastAnswer() const {
        const ScriptedHost::Call* call = host.last("answer");
        return call ? call->text() : "";
    }

    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
};
