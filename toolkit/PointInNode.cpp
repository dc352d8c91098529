/*
 * Rules out null and hidden nodes, then converts the world point to the node's own space and tests
 * it against a rectangle from 0,0 to the content size.
 */
#include "toolkit/PointInNode.h"

#include "engine/math/Rect.h"
#include "engine/nodes/Node.h"

namespace toolkit {

bool isPointInNode(const engine::Node* node, engine::Vec2 worldPoint) {
    if (!node || !node->isVisibleWithAncestors()) return false;
    const engine::Vec2 local = node->convertToNodeSpace(worldPoint);
    const engine::Size size = node->contentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace toolkit
