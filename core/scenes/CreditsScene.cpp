#include "core/scenes/CreditsScene.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"

engine::Ptr<CreditsScene> CreditsScene::create() {
    auto scene = engine::make<CreditsScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool CreditsScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);
    if (!loadScene(kSceneFolder, kSceneFile)) {
        engine::log("CreditsScene: %s/%s could not be loaded; there is no credits page", kSceneFolder, kSceneFile);
        return false;
    }
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

CreditsScene::Callback CreditsScene::callbackFor(const std::string& description) {
    if (description == "back") return [this](engine::Ref*) { leave(); };
    return [](engine::Ref*) {};
}

void CreditsScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) leave();
}

void CreditsScene::leave() {
    auto& director = engine::Director::instance();
    if (leaving_ || director.sceneCount() <= 1) return;
    leaving_ = true;
    director.popScene();
}
