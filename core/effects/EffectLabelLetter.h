#pragma once
// The sprite of one letter of an effect label. Like the engine's label
// letters it never draws itself (the label's page batch draws the letter);
// moving, scaling, colouring or hiding it rewrites the letter's quad in the
// batch's atlas. Being an effect sprite, its position and frame are what an
// effect pass drawn letter by letter feeds to the shader.
#include "core/effects/EffectSprite.h"
#include "engine/render/RenderTypes.h"

class EffectLabelLetter : public EffectSprite {
public:
    // A letter of `rect` (points) of `texture`, its node visibility off.
    static engine::Ptr<EffectLabelLetter> createWithTexture(engine::Ptr<engine::Texture2D> texture,
                                                            const engine::Rect& rect, bool rotated);
    // A letter without a glyph: nothing to draw.
    static engine::Ptr<EffectLabelLetter> createEmpty();

    bool isLetterVisible() const { return letterVisible; }
    // Shows or hides the letter in its batch (colour alpha); the node's
    // visibility does not change.
    void setVisible(bool visible) override;
    void draw(engine::Renderer&, const engine::Mat4&, uint32_t) override {}
    void updateTransform() override;
    void updateColor() override;

    // The letter's quad in the label's space, as last written into the
    // atlas (the sprite's own quad when it has no atlas).
    engine::Quad labelQuad() const;

private:
    engine::Color4B letterColor() const;

    bool letterVisible = true;
};
