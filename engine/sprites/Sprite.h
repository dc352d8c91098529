#pragma once
// A node that shows a rectangle of a texture as one quad. The quad lives in
// the sprite's node space (0,0 .. content size, the untrimmed size); a trimmed
// frame sits inside it at offsetPosition(). The anchor is the centre.
//
// On its own a sprite draws one Quads command. Inside a SpriteBatchNode it
// draws nothing itself: the batch binds it (batchNode, textureAtlas,
// atlasIndex) and calls updateTransform(), which writes the quad transformed
// into the batch node's space into the atlas. Subclasses (label letters) may
// override updateTransform, updateColor, setVisible and draw.
#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class SpriteBatchNode;
class TextureAtlas;

class Sprite : public Node {
public:
    // An empty sprite (no texture, draws nothing) - a plain container.
    static Ptr<Sprite> create();
    // The whole image from the texture cache; null (logged) when it cannot be loaded.
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> create(const std::string& file, const Rect& rect);
    static Ptr<Sprite> createWithTexture(Ptr<Texture2D> texture);
    // `rect` in points; `rotated`: stored rotated 90 degrees clockwise in the texture.
    static Ptr<Sprite> createWithTexture(Ptr<Texture2D> texture, const Rect& rect, bool rotated = false);
    static Ptr<Sprite> createWithSpriteFrame(Ptr<SpriteFrame> frame);
    // The frame from the sprite-frame cache; null (logged) when unknown.
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;

    // Second-phase set-up, for subclasses' own factories.
    bool init() override;
    virtual bool initWithTexture(Ptr<Texture2D> texture, const Rect& rect, bool rotated);
    bool initWithTexture(Ptr<Texture2D> texture);
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(Ptr<SpriteFrame> frame);
    bool initWithSpriteFrameName(const std::string& name);

    // --- texture and rectangle ---
    Texture2D* texture() const { return texture_.get(); }
    // Keeps the rectangle (the whole texture if there was none yet) and the program state.
    virtual void setTexture(Ptr<Texture2D> texture);
    // From the texture cache, showing the whole texture; false (logged) when it cannot be loaded.
    bool setTexture(const std::string& path);
    const Rect& textureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // `rect` in points; the content size becomes `untrimmedSize` (the rect's size by default).
    void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // Where the quad's bottom-left corner sits in node space.
    Vec2 offsetPosition() const { return offsetPosition_; }

    // --- frames ---
    void setSpriteFrame(Ptr<SpriteFrame> frame);
    // From the sprite-frame cache; false (logged) when unknown.
    bool setSpriteFrame(const std::string& name);
    // The frame shown: the one set, or one made from the current texture and rect.
    Ptr<SpriteFrame> spriteFrame() const;
    Ptr<SpriteFrame> displayFrame() const { return spriteFrame(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // --- look ---
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedX(bool f);
    void setFlippedY(bool f);
    const BlendFunc& blendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    // Null: the renderer's default textured program.
    ProgramState* programState() const { return programState_.get(); }
    void setProgramState(Ptr<ProgramState> state) { programState_ = std::move(state); }

    // The sprite's own quad, in node space (batched sprites keep theirs in the atlas).
    const Quad& quad() const { return quad_; }

    // Refreshes the quad colours from the displayed colour and opacity.
    void updateColor() override;
    void setOpacityModifiesRGB(bool v) override;
    void setVisible(bool v) override;

    // --- batching ---
    SpriteBatchNode* batchNode() const { return batchNode_; }
    bool isBatched() const { return batchNode_ != nullptr; }
    // Called by the batch node; null unbinds (the sprite draws on its own again).
    virtual void setBatchNode(SpriteBatchNode* batch);
    TextureAtlas* textureAtlas() const { return atlas_; }
    void setTextureAtlas(TextureAtlas* atlas) { atlas_ = atlas; }
    size_t atlasIndex() const { return atlasIndex_; }
    void setAtlasIndex(size_t i) { atlasIndex_ = i; dirty_ = true; }
    // The quad in the atlas needs writing.
    bool isDirty() const { return dirty_; }
    void setDirty(bool d) { dirty_ = d; }
    // Batched: writes the quad, in the batch node's space, at atlasIndex.
    void updateTransform() override;

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    // Rebuilds the quad's corners from the rect, offset and flips.
    void updateVertices();
    // Rebuilds the quad's texture coordinates from the rect in pixels.
    void updateTexCoords();
    // The quad's colour from the displayed colour and opacity.
    Color4B quadColor() const;
    // Transform from this sprite's space to the batch node's space.
    Mat4 transformToBatch() const;
    // True when this sprite and every ancestor up to the batch node is visible.
    bool visibleInBatch() const;

    Ptr<Texture2D> texture_;
    Ptr<SpriteFrame> frame_;  // the frame last set; cleared when the rect changes otherwise
    Ptr<ProgramState> programState_;
    BlendFunc blend_;
    Rect rect_;                // points, untrimmed orientation
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;     // frame offset (points)
    Vec2 offsetPosition_;
    bool flippedX_ = false, flippedY_ = false;
    Quad quad_;

    SpriteBatchNode* batchNode_ = nullptr;  // not owned: an ancestor
    TextureAtlas* atlas_ = nullptr;         // not owned: the batch node's
    size_t atlasIndex_ = 0;
    bool dirty_ = false;
    RenderCommand command_;  // refilled and queued by draw(), reused every frame
};

}  // namespace engine
