#pragma once
// Shared pieces of the benchmarks: a toolkit layer to load scene files into,
// and a generated scene file of a given number of nodes.
#include <string>

#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

namespace bench {

// A plain layer that is also a scene-file owner.
class BenchLayer : public engine::Layer, public toolkit::SceneNode {
public:
    static engine::Ptr<BenchLayer> create() {
        auto layer = engine::make<BenchLayer>();
        return layer->init() ? layer : nullptr;
    }
    bool init() override { return engine::Layer::init() && initSceneNode(); }
};

// A scene file of exactly `nodes` node elements: groups of one <node> holding
// sprites of the frame "bench::square.png", colour layers and system-font
// labels, with a few events. The atlas "bench" must be loaded.
std::string generatedSceneFile(int nodes);

}  // namespace bench
