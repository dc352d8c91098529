/*
 * Stays empty until a player record arrives, then builds the closing screen from its scene file.
 * init registers the back key before it asks for the reload, so leaving does not depend on the
 * host's answer. The reload callback reaches the scene through a weak pointer and hands over to
 * onUserReloaded, which does nothing once the screen is built or being left.
 */
#include "core/scenes/TheEndScene.h"

#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/MyUser.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"

engine::Ptr<TheEndScene> TheEndScene::create() {
    auto scene = engine::make<TheEndScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

TheEndScene::TheEndScene() : self_(std::make_shared<TheEndScene*>(this)) {}

// A callback that has already locked self_ holds its own share; blanking the pointer lets it see
// that the scene is gone.
TheEndScene::~TheEndScene() { *self_ = nullptr; }

bool TheEndScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // The record itself is not used; its arrival only says the host is there.
    std::weak_ptr<TheEndScene*> weak = self_;
    MyUser::getInstance()->reloadNative([weak](bridge::User) {
        auto self = weak.lock();
        if (self && *self) (*self)->onUserReloaded();
    });
    return true;
}

void TheEndScene::onUserReloaded() {
    // Every later player record reaches the pending reload too; build once.
    if (built_ || leaving) return;
    // A failed load leaves built_ false, so a later record tries the file again.
    built_ = loadScene(kSceneFolder, kSceneFile);
    if (built_) runEvent(kCelebrateEvent);
    else ScreenFailureNotice::show(*this, "TheEndScene", kSceneFolder, kSceneFile, [this] { leave(); });
}

TheEndScene::Callback TheEndScene::callbackFor(const std::string& description) {
    if (description == "back") return [this](engine::Ref*) { leave(); };
    return [](engine::Ref*) {};
}

void TheEndScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) leave();
}

void TheEndScene::leave() {
    auto& director = engine::Director::instance();
    // Already the root: there is nothing below to return to.
    if (leaving || director.sceneCount() <= 1) return;
    leaving = true;
    director.popToRootScene();
}
