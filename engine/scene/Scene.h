#pragma once
#include "engine/nodes/Node.h"

namespace engine {

// The root of a screen. Covers the design area; anchored at its centre but
// positioned by its lower-left corner.
class Scene : public Node {
public:
    static Ptr<Scene> create();
    bool init() override;
};

// A full-screen grouping node inside a scene, positioned like a scene.
class Layer : public Node {
public:
    static Ptr<Layer> create();
    bool init() override;
};

}  // namespace engine
