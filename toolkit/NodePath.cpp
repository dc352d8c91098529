/*
 * Finds nodes by slash-separated paths, either strictly from one start node or by trying the same
 * path from each node of a subtree in turn.
 */
#include "toolkit/NodePath.h"

#include "engine/nodes/Node.h"

namespace toolkit {

engine::Node* findNodeByPath(engine::Node* start, const std::string& path) {
    engine::Node* node = start;
    size_t pos = 0;
    // The `<=` lets an empty path or one ending in "/" run a last round with an empty part, which
    // stays on the node.
    while (node && pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(pos, slash - pos);
        if (part == "..")
            node = node->parent();
        else if (!part.empty() && part != ".")
            node = node->childByName(part);
        pos = slash + 1;
    }
    return node;
}

// The root itself is tried first, so a match there wins over deeper ones.
engine::Node* findNodeByPathBelow(engine::Node* root, const std::string& path) {
    if (!root) return nullptr;
    if (engine::Node* direct = findNodeByPath(root, path)) return direct;
    const auto& children = root->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (engine::Node* hit = findNodeByPathBelow(it->get(), path)) return hit;
    return nullptr;
}

}  // namespace toolkit
