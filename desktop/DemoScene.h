#pragma once
// A small scene made of engine nodes, shown by quiz-desktop --demo and used
// to check the renderer by eye: a colour background, a bitmap-font label, a
// draw-node shape and a moving square.
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace desktop {

engine::Ptr<engine::Scene> createDemoScene();

}  // namespace desktop
