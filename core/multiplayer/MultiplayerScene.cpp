// MultiplayerScene: life, the scene file and its "resources" element, the
// callback table, pause and resume, the back key and small node helpers.
// The game itself (countdown, questions, options, answers) is in
// MultiplayerSceneGame.cpp.
#include "core/multiplayer/MultiplayerScene.h"

#include <utility>

#include "core/app/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "core/lang/Language.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/textures/Texture2D.h"
#include "toolkit/ImageManager.h"
#include "toolkit/Macros.h"
#include "toolkit/SceneAudio.h"

int MultiplayerScene::_numberOfPlayers = 2;
MultiplayerScene* MultiplayerScene::_refInstance = nullptr;

// --- creation ---

engine::Ptr<MultiplayerScene> MultiplayerScene::createScene(int numberOfPlayers) {
    _numberOfPlayers = numberOfPlayers;
    engine::Ptr<MultiplayerScene> scene = create();
    if (scene) _refInstance = scene.get();
    return scene;
}

engine::Ptr<MultiplayerScene> MultiplayerScene::create() {
    auto scene = engine::make<MultiplayerScene>();
    if (!scene->init()) {
        engine::log("MultiplayerScene: initialisation failed");
        return nullptr;
    }
    return scene;
}

MultiplayerScene::MultiplayerScene() : alive_(std::make_shared<MultiplayerScene*>(this)) {
    subscriberKey_ = objectId();
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    Callbacks::getInstance()->levelAudioObserver.add(static_cast<int>(subscriberKey_), [weak] {
        if (auto scene = weak.lock()) (*scene)->levelAudioFinished();
    });
}

MultiplayerScene::~MultiplayerScene() {
    alive_.reset();
    // A newer scene may have taken the class-wide reference meanwhile.
    if (_refInstance == this) _refInstance = nullptr;
    Callbacks::getInstance()->levelAudioObserver.remove(static_cast<int>(subscriberKey_));
    Callbacks::forgetReplies(subscriberKey_);
    Callbacks::stopLevelAudio();
}

bool MultiplayerScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);
    numberOfPlayers_ = _numberOfPlayers;

    Callbacks::changeBgColors("multiplayer");
    toolkit::SceneAudio::stopAll();
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    if (!loadScene(kSceneFolder, kSceneFile)) {
        // The scene still comes up, to tell the player, then goes back home.
        ScreenFailureNotice::show(*this, "MultiplayerScene", kSceneFolder, kSceneFile, [this] { leave(); });
        return true;
    }
    runEvent("onEnter");
    Callbacks::hideBanner();

    playerLayer = childByName("multiplayerLayer" + std::to_string(numberOfPlayers_));
    if (!playerLayer)
        engine::log("MultiplayerScene: %s has no \"multiplayerLayer%d\" for %d players; answers show no score",
                    kSceneFile, numberOfPlayers_, numberOfPlayers_);
    applyEffects();
    return true;
}

// --- the scene file ---

bool MultiplayerScene::onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) {
    if (tag != "resources") return false;
    for (const toolkit::SceneElement& item : element.children()) {
        const std::string name = item.attribute("name").value();
        // A catalogue key may name a per-language atlas; "$(res)" picks the density.
        const std::string path =
            toolkit::expandMacros(Language::getInstance()->string(item.attribute("path").value()));
        if (name.empty() || path.empty()) {
            engine::log("MultiplayerScene: %s: <%s> in <resources> needs a \"name\" and a \"path\"; skipped",
                        kSceneFile, item.name());
            continue;
        }
        // The screen's atlases are kept in 16-bit textures.
        engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
        const bool loaded = toolkit::ImageManager::instance().loadAtlas(path, name);
        engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
        if (!loaded) {
            engine::log("MultiplayerScene: %s: the atlas \"%s\" (%s) cannot be loaded", kSceneFile, name.c_str(),
                        path.c_str());
            continue;
        }
        toolkit::ImageManager::instance().reserveForUnloading(name);
    }
    return true;
}

MultiplayerScene::Callback MultiplayerScene::callbackFor(const std::string& description) {
    if (description == "cb_back") return [this](engine::Ref*) { leave(); };
    if (description == "cb_start")
        return [this](engine::Ref*) {
            if (!leaving) startGame();
        };
    if (description == "cb_pauseMusic")
        return [this](engine::Ref*) {
            if (!leaving) pauseGame();
        };
    if (description == "cb_resumeMusic")
        return [this](engine::Ref*) {
            if (!leaving) resumeGame();
        };
    for (int player = 1; player <= 4; ++player) {
        if (description == "answerPlayer" + std::to_string(player))
            return [this, player](engine::Ref*) {
                if (!leaving) answerPlayer(player);
            };
    }
    return [](engine::Ref*) {};
}

// --- pause and resume ---

void MultiplayerScene::pauseGame() {
    runEvent("onPause");
    if (timerBar) timerBar->setVisible(false);
    setVisibleAt("pauseMenu", true);
    setVisibleAt("iconTypeAudioHolder", false);
    Callbacks::pauseLevelAudio();
    paused = true;
}

void MultiplayerScene::resumeGame() {
    if (!paused) return;
    runEvent("onResume");
    if (timerBar) timerBar->setVisible(true);
    setVisibleAt("pauseMenu", false);
    setVisibleAt("iconTypeAudioHolder", true);
    Callbacks::resumeLevelAudio();
    paused = false;
}

// --- leaving ---

void MultiplayerScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) leave();
}

void MultiplayerScene::leave() {
    if (leaving) return;
    leaving = true;
    engine::Director::instance().popScene();
}

// --- helpers ---

bool MultiplayerScene::stillExists() const { return _refInstance != nullptr && alive_ && !leaving; }

std::function<void()> MultiplayerScene::guardedStep(std::function<void()> fn) {
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    const uint64_t game = game_;
    return [weak, game, fn = std::move(fn)] {
        auto scene = weak.lock();
        if (!scene || !(*scene)->stillExists() || (*scene)->game_ != game) return;
        fn();
    };
}

void MultiplayerScene::runDelayed(float seconds, std::function<void()> fn) {
    runAction(engine::Sequence::createWithTwo(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create(guardedStep(std::move(fn)))));
}

void MultiplayerScene::setVisibleAt(const std::string& path, bool visible) {
    if (engine::Node* node = childByPath(path)) {
        node->setVisible(visible);
    } else {
        engine::log("MultiplayerScene: %s has no node \"%s\" to %s", kSceneFile, path.c_str(),
                    visible ? "show" : "hide");
    }
}

void MultiplayerScene::setLabelAt(engine::Node* from, const std::string& path, const std::string& text) {
    engine::Node* node = nullptr;
    if (from == this)
        node = childByPath(path);
    else if (from)
        node = from->childByName(path);
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
    } else if (from) {
        engine::log("MultiplayerScene: %s has no label \"%s\"", kSceneFile, path.c_str());
    }
}

int MultiplayerScene::getScore(int player) const {
    return player >= 1 && player <= 4 ? scores[static_cast<size_t>(player - 1)] : 0;
}

void MultiplayerScene::showScore(int player) {
    setLabelAt(playerLayer, "scorePlayer" + std::to_string(player), std::to_string(getScore(player)));
}
