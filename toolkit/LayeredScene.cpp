/*
 * Builds a scene from one main layer at z 0 and a stack of pushed layers above it. pushLayer wraps
 * each layer in a holder node together with a shadow from makeShadow and, if asked, a touch
 * listener tied to that shadow. Both popLayer forms end in remove, which takes these apart and
 * parks the nodes in retired_ until a scheduled callback frees them. pushed_ is in push order, so
 * its last entry is the top layer.
 */
#include "toolkit/LayeredScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "toolkit/ImageManager.h"

namespace toolkit {

namespace {
constexpr const char* kReleaseKey = "LayeredScene.releaseRetired";
}

engine::Ptr<LayeredScene> LayeredScene::create() {
    auto scene = engine::make<LayeredScene>();
    return scene->init() ? scene : nullptr;
}

engine::Ptr<LayeredScene> LayeredScene::create(engine::Ptr<engine::Node> mainLayer) {
    if (!mainLayer) {
        engine::log("LayeredScene: no main layer given");
        return nullptr;
    }
    engine::Ptr<LayeredScene> scene = create();
    if (scene) scene->setMainLayer(std::move(mainLayer));
    return scene;
}

void LayeredScene::setMainLayer(engine::Ptr<engine::Node> layer) {
    // Without this, setting the current layer again would take it out of the scene and put it
    // back.
    if (main_ == layer) return;
    if (main_) removeChild(main_.get());
    main_ = std::move(layer);
    if (main_) addChild(main_, 0);
}

engine::Ptr<engine::Node> LayeredScene::makeShadow(bool visible) const {
    engine::Director& director = engine::Director::instance();
    const engine::Size size = director.visibleSize();
    const engine::Vec2 origin = director.visibleOrigin();
    if (!visible) {
        // An empty node covering the screen: it only carries the touch blocker.
        engine::Ptr<engine::Node> blank = engine::Node::create();
        blank->setContentSize(size);
        blank->setPosition(origin);
        return blank;
    }

    ImageManager& images = ImageManager::instance();
    engine::Ptr<engine::SpriteFrame> frame;
    // Asking isLoaded first avoids the unknown-atlas message that frame would log. A loaded atlas
    // without this frame still yields null and falls through to the colour layer.
    if (images.isLoaded("common-images")) frame = images.frame(kShadowFrame);
    if (frame) {
        engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrame(frame);
        const engine::Size frameSize = sprite ? sprite->contentSize() : engine::Size();
        // The scales below divide by this size, so an empty frame takes the fallback as well.
        if (sprite && frameSize.width > 0 && frameSize.height > 0) {
            sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            sprite->setPosition(origin + engine::Vec2(size.width / 2, size.height / 2));
            // Width and height scale separately: a 32x16 frame over a 480x320 area gets 15 and 20.
            sprite->setScaleX(size.width / frameSize.width);
            sprite->setScaleY(size.height / frameSize.height);
            sprite->setColor(engine::Color3B::black());
            sprite->setOpacity(kShadowOpacity);
            return sprite;
        }
    }
    engine::log("LayeredScene: shadow frame '%s' is not available; using a plain colour layer", kShadowFrame);
    engine::Ptr<engine::LayerColor> plain =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadowOpacity), size.width, size.height);
    if (plain) plain->setPosition(origin);
    return plain;
}

void LayeredScene::pushLayer(engine::Ptr<engine::Node> layer, bool withShadow, bool blockTouches) {
    if (!layer) {
        engine::log("LayeredScene: pushLayer without a layer");
        return;
    }
    // A node can have only one parent, and a second entry would need the layer in two holders.
    if (std::any_of(pushed_.begin(), pushed_.end(), [&](const Pushed& p) { return p.layer == layer; })) {
        engine::log("LayeredScene: layer '%s' is already pushed", layer->name().c_str());
        return;
    }

    Pushed entry;
    entry.holder = engine::Node::create();
    entry.holder->setName(kHolderName);
    entry.layer = layer;
    engine::Ptr<engine::Node> shadow = makeShadow(withShadow);
    if (shadow) {
        shadow->setName(kShadowName);
        // A raw pointer is enough: the holder, as parent, owns the shadow.
        entry.shadow = shadow.get();
        entry.holder->addChild(shadow, 0);
        if (blockTouches) {
            // Registered on the shadow: the layer above it hears touches first,
            // everything drawn before the shadow never does.
            entry.blocker = engine::EventListenerTouchOneByOne::create();
            entry.blocker->setSwallowTouches(true);
            // Claims the touch without testing its position; swallowing applies only to touches
            // claimed here.
            entry.blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
            engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(entry.blocker,
                                                                                                 shadow.get());
        }
    }
    entry.holder->addChild(layer, 1);

    const int z = kFirstLayerZ + static_cast<int>(pushed_.size());
    addChild(entry.holder, z);
    pushed_.push_back(std::move(entry));
}

void LayeredScene::remove(size_t index) {
    // Moved out first, so pushed_ no longer lists the layer while its nodes are being removed, and
    // entry holds the references meanwhile.
    Pushed entry = std::move(pushed_[index]);
    pushed_.erase(pushed_.begin() + static_cast<std::ptrdiff_t>(index));
    // The removal below is without cleanup and would leave this listener registered, so it is
    // taken off by hand.
    if (entry.blocker) engine::Director::instance().eventDispatcher().removeEventListener(entry.blocker.get());
    // No cleanup: the layer keeps its listeners and actions (paused while
    // off screen), so it may be pushed again and work as before. It may be
    // running one of its own handlers right now (a close button): keep it
    // alive until the next frame.
    entry.holder->removeFromParent(false);
    // Detached from its holder too, so that a later pushLayer can add it to a new one.
    entry.layer->removeFromParent(false);
    retired_.push_back(entry.holder);
    retired_.push_back(entry.layer);
    releaseRetiredLater();
}

void LayeredScene::releaseRetiredLater() {
    // Several pops before the callback runs share one release, which frees all the retired nodes
    // together.
    if (isScheduled(kReleaseKey)) return;
    scheduleOnce([this](float) { retired_.clear(); }, 0.f, kReleaseKey);
}

void LayeredScene::popLayer() {
    if (!pushed_.empty()) remove(pushed_.size() - 1);
}

// Matches by pointer; a layer that is not on the stack changes nothing.
void LayeredScene::popLayer(engine::Node* layer) {
    for (size_t i = 0; i < pushed_.size(); ++i) {
        if (pushed_[i].layer.get() == layer) {
            remove(i);
            return;
        }
    }
}

// Pops from the top down; the loop ends because remove takes one entry out of pushed_ each time.
void LayeredScene::popAllLayers() {
    while (!pushed_.empty()) popLayer();
}

engine::Node* LayeredScene::topLayer() const { return pushed_.empty() ? nullptr : pushed_.back().layer.get(); }

engine::Node* LayeredScene::shadowOf(const engine::Node* layer) const {
    for (const Pushed& p : pushed_)
        if (p.layer.get() == layer) return p.shadow;
    return nullptr;
}

}  // namespace toolkit
