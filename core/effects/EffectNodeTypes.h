#pragma once
// The scene-file node types "effectsprite" and "effectlabel": an EffectSprite
// and an EffectLabel read with the attributes of "sprite" and "label".
namespace toolkit {
class NodeTypeRegistry;
}

void registerEffectNodeTypes(toolkit::NodeTypeRegistry& registry);
