/*
 * Builds sprite frames and holds each measure twice, in points and in pixels. Each setter stores
 * the value it is given and derives the other one, using the scale factor the frame took from the
 * director when it was made. A later change of the director's factor therefore does not alter
 * existing frames.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
// Origin and size are both scaled: at factor 2, a rectangle at (10, 20) sized 30 x 40 becomes (20,
// 40) sized 60 x 80.
Rect scaled(const Rect& r, float s) { return {r.origin * s, r.size * s}; }
}  // namespace

Ptr<SpriteFrame> SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    auto texture = TextureCache::instance().addImage(textureFile);
    if (!texture) {
        log("sprite frame: cannot load texture %s", textureFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

Ptr<SpriteFrame> SpriteFrame::createWithTexture(Ptr<Texture2D> texture, const Rect& rect) {
    return createWithTexture(std::move(texture), rect, false, Vec2(), rect.size);
}

Ptr<SpriteFrame> SpriteFrame::createWithTexture(Ptr<Texture2D> texture, const Rect& rect, bool rotated, Vec2 offset,
                                                Size originalSize) {
    auto f = make<SpriteFrame>();
    // The scale must be set before the setters below run, since they convert with it; otherwise
    // they would use the default of 1.
    f->scale_ = Director::instance().contentScaleFactor();
    f->texture_ = std::move(texture);
    f->rotated_ = rotated;
    f->setRect(rect);
    f->setOffset(offset);
    f->setOriginalSize(originalSize);
    return f;
}

Ptr<SpriteFrame> SpriteFrame::createWithTextureInPixels(Ptr<Texture2D> texture, const Rect& rectInPixels, bool rotated,
                                                        Vec2 offsetInPixels, Size originalSizeInPixels) {
    auto f = make<SpriteFrame>();
    // As in the points version, the scale comes before the setters, which here derive points from
    // pixels.
    f->scale_ = Director::instance().contentScaleFactor();
    f->texture_ = std::move(texture);
    f->rotated_ = rotated;
    f->setRectInPixels(rectInPixels);
    f->setOffsetInPixels(offsetInPixels);
    f->setOriginalSizeInPixels(originalSizeInPixels);
    return f;
}

// Copies both units directly instead of going through the setters, so no value is converted again
// and the copy keeps this frame's scale, not the director's current one. The texture is shared.
Ptr<SpriteFrame> SpriteFrame::clone() const {
    auto f = make<SpriteFrame>();
    f->texture_ = texture_;
    f->rect_ = rect_;
    f->rectInPixels_ = rectInPixels_;
    f->rotated_ = rotated_;
    f->offset_ = offset_;
    f->offsetInPixels_ = offsetInPixels_;
    f->originalSize_ = originalSize_;
    f->originalSizeInPixels_ = originalSizeInPixels_;
    f->scale_ = scale_;
    return f;
}

// A zero or negative scale counts as 1, which keeps the divisions in the pixel setters valid.
float SpriteFrame::pointsToPixels() const { return scale_ > 0 ? scale_ : 1.f; }

void SpriteFrame::setRect(const Rect& r) {
    rect_ = r;
    rectInPixels_ = scaled(r, pointsToPixels());
}

void SpriteFrame::setRectInPixels(const Rect& r) {
    rectInPixels_ = r;
    rect_ = scaled(r, 1.f / pointsToPixels());
}

void SpriteFrame::setOffset(Vec2 o) {
    offset_ = o;
    offsetInPixels_ = o * pointsToPixels();
}

void SpriteFrame::setOffsetInPixels(Vec2 o) {
    offsetInPixels_ = o;
    offset_ = o / pointsToPixels();
}

void SpriteFrame::setOriginalSize(Size s) {
    originalSize_ = s;
    originalSizeInPixels_ = s * pointsToPixels();
}

void SpriteFrame::setOriginalSizeInPixels(Size s) {
    originalSizeInPixels_ = s;
    originalSize_ = s / pointsToPixels();
}

}  // namespace engine
