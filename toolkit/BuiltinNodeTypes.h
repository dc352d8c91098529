#pragma once
// The node types every scene file may use: node, layer, layercolor, sprite,
// label, menu, menuitem, scrollview, drawnode.
// Their attributes are described in docs/scene-files.md.
namespace toolkit {

class NodeTypeRegistry;

void registerBuiltinNodeTypes(NodeTypeRegistry& registry);

}  // namespace toolkit
