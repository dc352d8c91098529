#include "core/scenes/LoaderScene.h"

#include "core/app/Navigation.h"
#include "core/scenes/LoaderLayer.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScreenPreload.h"
#include "core/lang/Language.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

LoaderScene* g_instance = nullptr;

const char* targetName(int forward) {
    switch (forward) {
        case LoaderScene::LEVELS: return "LEVELS";
        case LoaderScene::PLAY: return "PLAY";
        default: return "HOME";
    }
}

// Values outside the enumeration head for home.
int normalised(int forward) {
    return forward == LoaderScene::LEVELS || forward == LoaderScene::PLAY ? forward : LoaderScene::HOME;
}

}  // namespace

// --- creation ---

engine::Ptr<LoaderScene> LoaderScene::create(int forward) {
    auto scene = engine::make<LoaderScene>();
    if (!scene->init() || !scene->setUp(forward)) {
        engine::log("LoaderScene: the loading scene cannot be set up");
        return nullptr;
    }
    return scene;
}

LoaderScene* LoaderScene::getInstance() { return g_instance; }

LoaderScene::LoaderScene() : alive_(std::make_shared<LoaderScene*>(this)) {
    setName(kNodeName);
    g_instance = this;
    finished_ = false;
    // Free what the previous loading scene loaded, before this one loads it again.
    toolkit::ImageManager::instance().unloadAllReserved();
    engine::TextureCache::instance().removeAllTextures();
}

LoaderScene::~LoaderScene() {
    alive_.reset();
    if (g_instance == this) g_instance = nullptr;
}

bool LoaderScene::init() { return engine::Scene::init() && initSceneNode(); }

bool LoaderScene::setUp(int forward) {
    forward_ = forward;
    // A missing or malformed list is logged by the loader; the scene then has
    // nothing to load and moves on all the same.
    loadScene(kResourceList);

    // The game's own look, as the home screen has it: its blue, its sky and its
    // logo above the bar. Plain images, since no atlas is in yet.
    const engine::Size design = engine::Director::instance().winSize();
    auto background = engine::DrawNode::create();
    background->drawSolidRect({0, 0}, {design.width, design.height}, engine::Color4F(0.f, 110 / 255.f, 165 / 255.f, 1.f));
    background->setName("loaderBackground");
    addChild(background);
    if (auto sky = engine::Sprite::create(kSkyImage + toolkit::resolutionSuffix() + ".png")) {
        sky->setPosition(design.width * 0.5f, design.height * 0.5f);
        sky->setScale(2.f);
        sky->setName("loaderSky");
        addChild(sky);
    }
    if (auto panel = engine::Sprite::create(kBackgroundImage + toolkit::resolutionSuffix() + ".png")) {
        panel->setPosition(design.width * 0.5f, design.height * 0.625f);
        panel->setName("loaderPanel");
        addChild(panel);
    }  // a missing image is logged by the sprite factory; the scene works without it
    return true;
}

// --- the resource list ---

bool LoaderScene::onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) {
    if (tag != "resources") return toolkit::SceneNode::onCustomEntity(tag, element);
    for (const toolkit::SceneElement& group : element.children()) {
        const std::string groupName = group.attribute("name").value();
        if (groupName.empty()) engine::log("%s: a resource group <%s> has no name", kResourceList, group.name());
        std::vector<ResourceItem> items;
        for (const toolkit::SceneElement& item : group.children()) {
            std::string path = item.attribute("path").value();
            const std::string name = item.attribute("name").value();
            if (path.find('#') != std::string::npos) path = Language::getInstance()->string(path);
            if (path.empty()) {
                engine::log("%s: an item of resource group '%s' has no path; skipped", kResourceList,
                            groupName.c_str());
                continue;
            }
            items.emplace_back(std::move(path), name);
        }
        resourceGroups_[groupName] = std::move(items);  // a later group of the same name replaces the earlier
    }
    return true;
}

// --- entering and loading ---

void LoaderScene::onEnter() {
    engine::Scene::onEnter();
    createLoading();
}

void LoaderScene::createLoading() {
    std::weak_ptr<LoaderScene*> weak = alive_;
    auto layer = LoaderLayer::create({}, [weak] {
        if (auto scene = weak.lock()) (*scene)->onLoadingFinished();
    });
    if (!layer) {
        // Without the bar there is nothing to show the loading on: go on at once.
        onLoadingFinished();
        return;
    }
    auto images = resourceGroups_.find(kImagesGroup);
    if (images != resourceGroups_.end()) {
        layer->addPlists(images->second);
        auto& manager = toolkit::ImageManager::instance();
        for (const auto& [path, name] : images->second) {
            manager.unloadAtlas(name);
            manager.reserveForUnloading(name);
        }
    }
    addChild(layer, kLayerZ, kLayerTag);
    if (layer->textures().empty()) {
        engine::log("LoaderScene: %s lists no images to load; going on", kResourceList);
        onLoadingFinished();
        return;
    }
    layer->loadCurrentTexture();
}

void LoaderScene::onLoadingFinished() {
    if (!finished_) {
        removeChildByTag(kLayerTag);
        finished_ = true;
        // The play screen's own images and font pages are not in the atlas list:
        // they decode in the second before the change of scene.
        if (normalised(forward_) == PLAY) preloadPlayScreen();
    }
    std::weak_ptr<LoaderScene*> weak = alive_;
    MyUser::getInstance()->reloadNative([weak](bridge::User user) {
        if (auto scene = weak.lock()) (*scene)->onUser(user);
    });
    runDelayed(kDelaySeconds, [this] { callNextScene(); });
}

void LoaderScene::onUser(const bridge::User& user) {
    if (user.totalIcons >= kReadyIcons) return;
    runDelayed(kDelaySeconds, [this] { onLoadingFinished(); });
}

void LoaderScene::runDelayed(float seconds, std::function<void()> fn) {
    runAction(
        engine::Sequence::createWithTwo(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))));
}

// --- moving on ---

void LoaderScene::callNextScene() {
    if (leaving_) return;  // one change of scene per loading scene
    engine::Ptr<engine::Scene> next = makeTarget();
    if (!next) {
        engine::log("LoaderScene: the %s screen cannot be created; staying", targetName(forward_));
        return;
    }
    leaving_ = true;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

engine::Ptr<engine::Scene> LoaderScene::makeTarget() const {
    if (target_) return target_();
    Navigation& to = Navigation::to();
    switch (normalised(forward_)) {
        case LEVELS: return to.levelsForPlayer();
        case PLAY: return to.playCurrentLevel();
        default: return to.home();
    }
}

// --- restarting ---

void LoaderScene::replaceRunningScene(int forward, bool withFade) {
    engine::Ptr<LoaderScene> loader = create(forward);
    if (!loader) return;
    auto& director = engine::Director::instance();
    if (withFade)
        director.replaceScene(engine::TransitionFade::create(kFadeSeconds, loader));
    else
        director.replaceScene(loader);
}
