#pragma once
// Builds the effects a scene file declares and attaches them to their
// targets (the toolkit's effect hook).
//
//   <effects>
//     <simple shader="my assets/shaders/shine.frag"><target value="logo"/></simple>
//     <light normalmap="#logo-normals#" pos="240,160,50" radius="300" autoapply="false">
//       <target value="menu/play"/>
//     </light>
//   </effects>
//
// Each child of <effects> is one effect; each of its children names a target
// by a node path relative to the declaring node. An effect is applied at once
// unless it, or an earlier effect of the same declaring node, says
// autoapply="false": those wait for the owner's applyEffects(). The order
// number an effect gets is its position in the declaring node's waiting list
// (the list's current length for one applied at once). Every problem is
// logged as "file:line: <tag>: what" and the rest still loads.
#include "toolkit/EffectHandler.h"

class SceneEffects : public toolkit::EffectHandler {
public:
    void declare(toolkit::SceneNode& scene, const toolkit::EffectDeclaration& declaration) override;
    void applyDeferred(toolkit::SceneNode& scene) override;
};
