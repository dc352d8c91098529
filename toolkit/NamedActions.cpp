/*
 * Keeps action prototypes in a table keyed by node, then by name, and hands out clones so that the
 * stored ones are never run.
 */
#include "toolkit/NamedActions.h"

namespace toolkit {

void NamedActions::add(engine::Node* node, engine::Ptr<engine::Node> hold, const std::string& name,
                       engine::Ptr<engine::Action> prototype) {
    // Tested before entries_[node], which would otherwise create an empty entry for a rejected
    // call.
    if (!node || !prototype) return;
    Entry& entry = entries_[node];
    // A later call without a hold keeps the reference taken by an earlier one.
    if (hold) entry.hold = std::move(hold);
    entry.actions[name] = std::move(prototype);
}

bool NamedActions::has(const engine::Node* node, const std::string& name) const {
    auto it = entries_.find(node);
    return it != entries_.end() && it->second.actions.count(name) != 0;
}

engine::Ptr<engine::Action> NamedActions::make(const engine::Node* node, const std::string& name) const {
    auto it = entries_.find(node);
    if (it == entries_.end()) return nullptr;
    auto a = it->second.actions.find(name);
    if (a == it->second.actions.end()) return nullptr;
    return a->second->clone();
}

}  // namespace toolkit
