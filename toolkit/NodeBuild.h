#pragma once
// What a node-type factory receives while one element of a scene file is
// turned into a node. The loader applies the common attributes (name, tag,
// position, size, scale, ...) after the factory returns, then builds the
// element's nested elements into `childParent` (the new node by default).
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

namespace toolkit {

class PropertyReader;
class SceneLoader;

struct NodeBuild {
    const PropertyReader& props;
    engine::Node* parent;     // the node the new one will join; null for a file's detached root
    SceneLoader& loader;      // callbacks, images and nested loading
    // Set by factories whose nested elements belong elsewhere (a scroll view's container).
    engine::Node* childParent = nullptr;
    // Cleared by factories that read their nested elements themselves.
    bool buildChildren = true;
};

// Returns the new node, or null after logging why (the element is skipped).
using NodeFactory = std::function<engine::Ptr<engine::Node>(NodeBuild&)>;

}  // namespace toolkit
