/*
 * Creates layers whose init() succeeds only when both bases, engine layer first, initialise.
 */
#include "toolkit/SceneLayer.h"

namespace toolkit {

engine::Ptr<SceneLayer> SceneLayer::create() {
    auto layer = engine::make<SceneLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool SceneLayer::init() { return engine::Layer::init() && initSceneNode(); }

}  // namespace toolkit
