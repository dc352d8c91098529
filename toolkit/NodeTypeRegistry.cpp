/*
 * Maps element names to node factories in a single instance, which fills itself with the built-in
 * types when it is first asked for.
 */
#include "toolkit/NodeTypeRegistry.h"

#include "toolkit/BuiltinNodeTypes.h"

namespace toolkit {

NodeTypeRegistry& NodeTypeRegistry::instance() {
    static NodeTypeRegistry registry;
    return registry;
}

// Passes itself on, because calling instance() from here would re-enter the initialisation of the
// static.
NodeTypeRegistry::NodeTypeRegistry() { registerBuiltinNodeTypes(*this); }

void NodeTypeRegistry::registerType(const std::string& type, NodeFactory factory) {
    factories_[type] = std::move(factory);
}

void NodeTypeRegistry::unregisterType(const std::string& type) { factories_.erase(type); }

// The pointer leads into the map: registering the type again changes the factory behind it, and
// unregistering the type leaves it dangling.
const NodeFactory* NodeTypeRegistry::find(std::string_view type) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> NodeTypeRegistry::types() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

}  // namespace toolkit
