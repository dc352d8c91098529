/*
 * Creates scenes and layers that take the director's design size once, in init, so a later change
 * of resolution does not resize them here; create returns null when init fails.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Ptr<Scene> Scene::create() {
    auto s = make<Scene>();
    return s->init() ? s : nullptr;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().winSize());
    return true;
}

Ptr<Layer> Layer::create() {
    auto l = make<Layer>();
    return l->init() ? l : nullptr;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().winSize());
    return true;
}

}  // namespace engine
