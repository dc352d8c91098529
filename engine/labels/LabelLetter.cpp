/*
 * Writes one letter's quad straight into an atlas it shares with the label's page batch, at slot
 * atlasIndex_. updateTransform rewrites the quad's corners, texture coordinates and colours, while
 * colour and visibility changes go through updateColor and touch the four vertex colours only.
 * Both paths return early while atlas_ is null, so the atlas and slot have to be set before a
 * change can show.
 */
#include "engine/labels/LabelLetter.h"

#include "engine/sprites/TextureAtlas.h"

namespace engine {

Ptr<LabelLetter> LabelLetter::createEmpty() {
    auto letter = make<LabelLetter>();
    if (!letter->init()) return nullptr;
    // The qualified call is needed: the override would only clear letterVisible_, and here the
    // node's own flag has to go false.
    letter->Node::setVisible(false);
    return letter;
}

Ptr<LabelLetter> LabelLetter::createWithTexture(Ptr<Texture2D> texture, const Rect& rect, bool rotated) {
    auto letter = make<LabelLetter>();
    if (!letter->initWithTexture(std::move(texture), rect, rotated)) return nullptr;
    letter->Node::setVisible(false);
    return letter;
}

void LabelLetter::setVisible(bool v) {
    letterVisible_ = v;
    updateColor();
}

Color4B LabelLetter::letterColor() const {
    const Color3B& c = displayedColor();
    uint8_t a = letterVisible_ ? displayedOpacity() : 0;
    // Colour is premultiplied in this mode: red 200 at alpha 128 gives 200 * 128 / 255 = 100.
    if (opacityModifiesRGB())
        return Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                       static_cast<uint8_t>(c.b * a / 255), a);
    return Color4B(c.r, c.g, c.b, a);
}

void LabelLetter::writeQuad() {
    if (!atlas_) return;
    Quad q = atlas_->quadAt(atlasIndex_);
    Mat4 toLabel = nodeToParentTransform();
    Vec2 lo = offsetPosition_;
    Vec2 hi = lo + Vec2(rect_.size.width, rect_.size.height);
    auto corner = [&](V3F_C4B_T2F& v, Vec2 p, const V3F_C4B_T2F& own) {
        Vec2 m = toLabel.transformPoint(p);
        v.vertex = Vec3(m.x, m.y, positionZ());
        v.texCoord = own.texCoord;
        v.color = letterColor();
    };
    corner(q.bl, lo, quad_.bl);
    corner(q.br, Vec2(hi.x, lo.y), quad_.br);
    corner(q.tl, Vec2(lo.x, hi.y), quad_.tl);
    corner(q.tr, hi, quad_.tr);
    atlas_->updateQuad(q, atlasIndex_);
}

void LabelLetter::updateTransform() {
    writeQuad();
    dirty_ = false;
    Node::updateTransform();
}

void LabelLetter::updateColor() {
    if (!atlas_) return;
    Quad q = atlas_->quadAt(atlasIndex_);
    Color4B c = letterColor();
    q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
    atlas_->updateQuad(q, atlasIndex_);
}

}  // namespace engine
