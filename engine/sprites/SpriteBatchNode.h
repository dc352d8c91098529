#pragma once
// Draws all its descendant sprites (one texture) as a single Quads command
// from its TextureAtlas. Sprites are bound each time the batch is visited
// (or when updateAtlas() is called): each gets the batch, the atlas and an
// index in drawing order (children by local z; a sprite's negative-z
// children before it). Hidden subtrees are left out. Every quad is drawn
// with the batch's texture, program state and blend function.
//
// A batch without descendant sprites leaves its atlas alone and draws the
// quads as they stand: bitmap-font labels keep one batch per font page and
// write their letters' quads into it themselves.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTypes.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/TextureAtlas.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Null (logged) when the texture is null or the file cannot be loaded.
    static Ptr<SpriteBatchNode> createWithTexture(Ptr<Texture2D> texture, size_t capacity = kDefaultCapacity);
    static Ptr<SpriteBatchNode> create(const std::string& imageFile, size_t capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    Texture2D* texture() const { return atlas_ ? atlas_->texture() : nullptr; }
    // A null texture is logged and ignored.
    void setTexture(Ptr<Texture2D> texture);
    TextureAtlas* textureAtlas() const { return atlas_.get(); }
    const BlendFunc& blendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    ProgramState* programState() const { return programState_.get(); }
    void setProgramState(Ptr<ProgramState> state) { programState_ = std::move(state); }

    // Binds the current visible descendant sprites, unbinds those that left,
    // and rewrites the quads.
    void updateAtlas();
    // The sprites bound at the last updateAtlas, in atlas order.
    std::vector<Sprite*> sprites() const;

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    void collect(Node* node, std::vector<Ptr<Sprite>>& out);

    Ptr<TextureAtlas> atlas_;
    BlendFunc blend_;
    Ptr<ProgramState> programState_;
    // Held so that sprites removed since the last update can still be unbound.
    std::vector<Ptr<Sprite>> sprites_;
    std::vector<Ptr<Sprite>> collected_;  // scratch of updateAtlas, kept for its storage
    RenderCommand command_;               // reused every frame
};

}  // namespace engine
