#pragma once
// Node paths: child names separated by "/", each looked up among the direct
// children of the node before it ("popupLanguages/holder/menu"). ".." steps
// to the parent; "" and "." name the start node itself.
#include <string>

namespace engine {
class Node;
}

namespace toolkit {

// The node at `path` below `start`, or null (also for a null start).
engine::Node* findNodeByPath(engine::Node* start, const std::string& path);

// The node at `path` below `root`; when that fails, from every node below it,
// front-most subtree first, depth first (a path inside a pushed layer). Null
// for a null root.
engine::Node* findNodeByPathBelow(engine::Node* root, const std::string& path);

}  // namespace toolkit
