#pragma once
// The sprite of one letter of a bitmap-font label. The label's page batch
// draws the letter; the sprite itself draws nothing and only writes its quad
// into that batch's atlas at its slot when it is moved, scaled, coloured or
// hidden. Hiding a letter clears its alpha; the node itself stays invisible
// so it never draws on its own.
#include "engine/sprites/Sprite.h"

namespace engine {

class LabelLetter : public Sprite {
public:
    // A letter without a glyph (nothing to draw).
    static Ptr<LabelLetter> createEmpty();
    // `rect` in points of `texture`; null when the sprite cannot be set up.
    static Ptr<LabelLetter> createWithTexture(Ptr<Texture2D> texture, const Rect& rect, bool rotated);

    bool isLetterVisible() const { return letterVisible_; }
    // Shows or hides the letter in its batch; the node's visibility does not change.
    void setVisible(bool v) override;
    // Writes the quad, in the label's space, into the atlas at atlasIndex.
    void updateTransform() override;
    void updateColor() override;
    void draw(Renderer&, const Mat4&, uint32_t) override {}

private:
    Color4B letterColor() const;
    void writeQuad();

    bool letterVisible_ = true;
};

}  // namespace engine
