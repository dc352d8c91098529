#pragma once
// Hit test used by touch handlers of the screens.
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

namespace toolkit {

// True when `node` and every ancestor are visible and `worldPoint` (world
// space) lies inside the node's content rectangle, bounds included.
// A null node is never hit.
bool isPointInNode(const engine::Node* node, engine::Vec2 worldPoint);

}  // namespace toolkit
