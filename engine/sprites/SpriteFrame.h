#pragma once
// A rectangle of a texture that a sprite shows: the rectangle (possibly stored
// rotated 90 degrees clockwise in the texture), the offset of the trimmed
// rectangle's centre from the untrimmed image's centre, and the untrimmed
// size. Point values are the pixel values divided by the content scale factor.
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The texture from the texture cache; null (logged) when it cannot be loaded.
    static Ptr<SpriteFrame> create(const std::string& textureFile, const Rect& rect);
    // `rect` in points; no offset, the untrimmed size is the rect's size.
    static Ptr<SpriteFrame> createWithTexture(Ptr<Texture2D> texture, const Rect& rect);
    // Values in points.
    static Ptr<SpriteFrame> createWithTexture(Ptr<Texture2D> texture, const Rect& rect, bool rotated, Vec2 offset,
                                              Size originalSize);
    // Values in pixels; the point values use the director's content scale factor.
    static Ptr<SpriteFrame> createWithTextureInPixels(Ptr<Texture2D> texture, const Rect& rectInPixels, bool rotated,
                                                      Vec2 offsetInPixels, Size originalSizeInPixels);

    Ptr<SpriteFrame> clone() const;

    Texture2D* texture() const { return texture_.get(); }
    void setTexture(Ptr<Texture2D> t) { texture_ = std::move(t); }

    // Size is the untrimmed orientation (width and height as shown, not as stored).
    const Rect& rect() const { return rect_; }
    const Rect& rectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    const Vec2& offset() const { return offset_; }
    const Vec2& offsetInPixels() const { return offsetInPixels_; }
    const Size& originalSize() const { return originalSize_; }
    const Size& originalSizeInPixels() const { return originalSizeInPixels_; }

    // Setters keep the point and pixel values in step.
    void setRect(const Rect& r);
    void setRectInPixels(const Rect& r);
    void setRotated(bool r) { rotated_ = r; }
    void setOffset(Vec2 o);
    void setOffsetInPixels(Vec2 o);
    void setOriginalSize(Size s);
    void setOriginalSizeInPixels(Size s);

private:
    float pointsToPixels() const;

    Ptr<Texture2D> texture_;
    Rect rect_, rectInPixels_;
    bool rotated_ = false;
    Vec2 offset_, offsetInPixels_;
    Size originalSize_, originalSizeInPixels_;
    float scale_ = 1.f;  // content scale factor the frame was made with
};

}  // namespace engine
