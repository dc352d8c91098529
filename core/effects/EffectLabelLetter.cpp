/*
 * Keeps one letter's quad in the label's atlas in step with its sprite. A move or resize goes
 * through updateTransform, which rewrites corners and colours; a colour or visibility change goes
 * through updateColor, which touches colours only. Both write to the slot atlasIndex_, so the
 * atlas and index must be set first.
 */
#include "core/effects/EffectLabelLetter.h"

#include "engine/sprites/TextureAtlas.h"

engine::Ptr<EffectLabelLetter> EffectLabelLetter::createWithTexture(engine::Ptr<engine::Texture2D> texture,
                                                                    const engine::Rect& rect, bool rotated) {
    auto letter = engine::make<EffectLabelLetter>();
    if (!letter->initWithTexture(std::move(texture), rect, rotated)) return nullptr;
    // The qualified call switches off the node itself. The override would clear letterVisible
    // instead and make the glyph transparent in the batch.
    letter->engine::Node::setVisible(false);
    return letter;
}

engine::Ptr<EffectLabelLetter> EffectLabelLetter::createEmpty() {
    auto letter = engine::make<EffectLabelLetter>();
    if (!letter->init()) return nullptr;
    letter->engine::Node::setVisible(false);
    return letter;
}

void EffectLabelLetter::setVisible(bool visible) {
    letterVisible = visible;
    updateColor();
}

// Hiding is done through alpha 0. When opacity modifies RGB, the colour is premultiplied: red 200
// at alpha 128 becomes 200 * 128 / 255 = 100.
engine::Color4B EffectLabelLetter::letterColor() const {
    const engine::Color3B& c = displayedColor();
    const uint8_t a = letterVisible ? displayedOpacity() : 0;
    if (opacityModifiesRGB())
        return engine::Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                               static_cast<uint8_t>(c.b * a / 255), a);
    return engine::Color4B(c.r, c.g, c.b, a);
}

void EffectLabelLetter::updateTransform() {
    if ((isDirty() || isTransformDirty()) && atlas_) {
        engine::Quad q = atlas_->quadAt(atlasIndex_);
        // Corners are taken from the letter's own space into the label's, so position, scale and
        // rotation end up baked into the vertices. Texture coordinates come unchanged from the
        // sprite's own quad.
        const engine::Mat4 toLabel = nodeToParentTransform();
        const engine::Vec2 lo = offsetPosition_;
        const engine::Vec2 hi = lo + engine::Vec2(rect_.size.width, rect_.size.height);
        auto corner = [&](engine::V3F_C4B_T2F& v, engine::Vec2 p, const engine::V3F_C4B_T2F& own) {
            const engine::Vec2 m = toLabel.transformPoint(p);
            v.vertex = engine::Vec3(m.x, m.y, positionZ());
            v.texCoord = own.texCoord;
            v.color = letterColor();
        };
        corner(q.bl, lo, quad_.bl);
        corner(q.br, engine::Vec2(hi.x, lo.y), quad_.br);
        corner(q.tl, engine::Vec2(lo.x, hi.y), quad_.tl);
        corner(q.tr, hi, quad_.tr);
        atlas_->updateQuad(q, atlasIndex_);
    }
    // The flag is cleared even without an atlas, where no quad was written.
    setDirty(false);
    engine::Node::updateTransform();
}

void EffectLabelLetter::updateColor() {
    if (!atlas_) return;
    engine::Quad q = atlas_->quadAt(atlasIndex_);
    const engine::Color4B c = letterColor();
    // Starting from the stored quad keeps its vertices and texture coordinates as they were.
    q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
    atlas_->updateQuad(q, atlasIndex_);
}

engine::Quad EffectLabelLetter::labelQuad() const { return atlas_ ? atlas_->quadAt(atlasIndex_) : quad_; }
