#pragma once
// A booted game for multiplayer scenarios: the headless harness on the game's
// assets with the low-resolution shared images, the scripted host answering
// at once with a sound question, and a plain root scene named "root" under
// the multiplayer scene, as the home scene pushes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/multiplayer/MultiplayerScene.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Director.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

class MultiplayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Harness::addResetStep("multiplayer-bridge", [] {
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
        });
        h = std::make_unique<harness::Harness>();
        host.install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        host.setMultiplayerIcon(soundIcon(7));
        auto root = engine::Scene::create();
        root->setName("root");
        h->runScene(root);
    }
    void TearDown() override {
        host.uninstall();
        h.reset();
    }

    // A sound question whose right option is the second one; the texts come
    // in mixed case, as the host may send them.
    static bridge::Icon soundIcon(int id, const std::string& subjectCode = "Q_SONGS") {
        bridge::Icon icon;
        icon.id = id;
        icon.description = "Name the song";
        icon.subjectCode = subjectCode;
        icon.questionType = "audio";
        icon.answerType = "select";
        icon.option1 = "yellow SUBMARINE";
        icon.option2 = "let it be";
        icon.option3 = "help";
        icon.option4 = "HEY jude";
        icon.option5 = "never shown";
        icon.rightOption = "LET IT BE";
        return icon;
    }
    static constexpr const char* kRight = "Let It Be";
    static constexpr const char* kWrong = "Help";

    // Pushes a multiplayer scene for `players` over the root scene.
    void open(int players) {
        engine::Ptr<MultiplayerScene> made = MultiplayerScene::createScene(players);
        ASSERT_TRUE(made);
        engine::Director::instance().pushScene(made);
        h->step();
    }
    MultiplayerScene* scene() const { return dynamic_cast<MultiplayerScene*>(h->runningScene()); }

    // "cb_start" and the whole countdown: the first question is in.
    void startGame() {
        ASSERT_TRUE(h->tap("initialMenu/menu/btnStart"));
        h->advance(MultiplayerGame::kCountdownSeconds);
    }
    // Steps frame by frame until `text` is the option on screen (at most 8 s).
    bool waitForOption(const std::string& text) {
        for (int frame = 0; frame < 8 * harness::Harness::kFramesPerSecond; ++frame) {
            if (scene() && scene()->game().shownOptionText() == text) return true;
            h->step();
        }
        ADD_FAILURE() << "the option \"" << text << "\" never came on screen";
        return false;
    }
    // Player `player` presses their button in the running layer.
    bool press(int player) {
        const std::string n = std::to_string(player);
        return h->tap("multiplayerLayer" + std::to_string(scene()->game().players()) + "/buttons/buttonPlayer" + n);
    }
    // One round: `player` presses on the right or a wrong option, and the
    // answer popup runs out until the next question is in.
    void answerRound(int player, bool right) {
        ASSERT_TRUE(waitForOption(right ? kRight : kWrong));
        ASSERT_TRUE(press(player));
        h->advance(MultiplayerGame::kNextQuestionDelay);
    }
    // The question's sound ends (the host's level-audio event).
    static void soundEnds() { Callbacks::callback_playLevelAudio(); }

    std::string labelText(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(scene() ? scene()->childByPath(path) : nullptr);
        return label ? label->string() : "<no label at " + path + ">";
    }
    bool visible(const std::string& path) const {
        engine::Node* n = scene() ? scene()->childByPath(path) : nullptr;
        return n && n->isVisible();
    }
    bool playedEffect(const std::string& name) const {
        for (const auto& call : h->audio().calls())
            if (call.op == "playEffect" && call.path.find("/" + name + ".ogg") != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
};
