#pragma once
// Actions declared by name on nodes of a scene file (<actions> under a node),
// kept as unstarted prototypes. Each run gets a fresh clone. Nodes other than
// the owner's own node are retained by the table, so a key never outlives
// its node.
#include <map>
#include <string>
#include <unordered_map>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace toolkit {

class NamedActions {
public:
    // `hold` keeps `node` alive; null when `node` is the owner itself.
    // A second action of the same name on the same node replaces the first.
    void add(engine::Node* node, engine::Ptr<engine::Node> hold, const std::string& name,
             engine::Ptr<engine::Action> prototype);
    bool has(const engine::Node* node, const std::string& name) const;
    // A fresh copy, or null when the node has no action of that name.
    engine::Ptr<engine::Action> make(const engine::Node* node, const std::string& name) const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        engine::Ptr<engine::Node> hold;
        std::map<std::string, engine::Ptr<engine::Action>> actions;
    };
    std::unordered_map<const engine::Node*, Entry> entries_;
};

}  // namespace toolkit
