#pragma once
// Scene-file element names that build nodes ("sprite", "label", ...), each
// bound to a factory. The built-in types are present from the first use;
// other parts add theirs (registerType("effectsprite", ...)).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/NodeBuild.h"

namespace toolkit {

class NodeTypeRegistry {
public:
    static NodeTypeRegistry& instance();
    NodeTypeRegistry(const NodeTypeRegistry&) = delete;
    NodeTypeRegistry& operator=(const NodeTypeRegistry&) = delete;

    // Adds or replaces the factory of `type`.
    void registerType(const std::string& type, NodeFactory factory);
    void unregisterType(const std::string& type);
    bool has(std::string_view type) const { return factories_.find(type) != factories_.end(); }
    // Null for an unknown type.
    const NodeFactory* find(std::string_view type) const;
    std::vector<std::string> types() const;

private:
    NodeTypeRegistry();
    std::map<std::string, NodeFactory, std::less<>> factories_;  // looked up by view: no string per element
};

}  // namespace toolkit
