#pragma once
// Cross-fade through a colour: the outgoing scene fades to the colour during
// the first half, the incoming one fades in from it during the second. The
// incoming scene is entered when the transition starts; no input reaches
// either scene until the transition has finished.
#include "engine/render/RenderCommand.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static Ptr<TransitionFade> create(float duration, Ptr<Scene> scene, Color3B color = Color3B::black());

    Scene* inScene() const { return inScene_.get(); }
    Scene* outScene() const { return outScene_.get(); }
    float duration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    void finish();
    void tick(float dt);

    Ptr<Scene> inScene_, outScene_;
    float duration_ = 0;
    double elapsed_ = 0;
    Color3B color_;
    bool finished_ = false;
    RenderCommand command_;  // the colour over the scenes, reused every frame
};

}  // namespace engine
