#pragma once
// The hook through which scene files get their effects. With none installed
// the <effects> declarations are only kept (SceneNode::effectDeclarations)
// and applyEffects does nothing.
#include <memory>

namespace toolkit {

class SceneNode;
struct EffectDeclaration;

class EffectHandler {
public:
    virtual ~EffectHandler() = default;

    // Called once per <effects> element, in document order, after the file's
    // node tree is complete (and attached, for loadScene). Per-scene state
    // may be kept in scene.effectState().
    virtual void declare(SceneNode& scene, const EffectDeclaration& declaration) = 0;
    // SceneNode::applyEffects: attach what was kept back.
    virtual void applyDeferred(SceneNode& scene) = 0;

    // Process-wide; null removes the handler.
    static void install(std::shared_ptr<EffectHandler> handler);
    static EffectHandler* installed();
};

}  // namespace toolkit
