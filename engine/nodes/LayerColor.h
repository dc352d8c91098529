#pragma once
// A layer filled with one colour: a rectangle from (0, 0) to its content
// size, the design resolution unless given. Positioned like any layer, by its
// lower-left corner. The colour's alpha is the node's
// opacity; colour and opacity follow setColor / setOpacity (and cascades from
// the parents). Drawn as two untextured triangles with the colour program.
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create(const Color4B& color);  // design resolution size
    static Ptr<LayerColor> create(const Color4B& color, float width, float height);

    const BlendFunc& blendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }

    // The colour drawn right now: displayed colour with displayed opacity.
    Color4B drawnColor() const;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    bool initWithColor(const Color4B& color, float width, float height);

    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
    RenderCommand command_;  // reused every frame
};

}  // namespace engine
