#pragma once
// A layer with the scene-owner part: the base of game layers that load their
// own scene file (class LanguageLayer : public toolkit::SceneLayer).
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

namespace toolkit {

class SceneLayer : public engine::Layer, public SceneNode {
public:
    static engine::Ptr<SceneLayer> create();
    bool init() override;
};

}  // namespace toolkit
