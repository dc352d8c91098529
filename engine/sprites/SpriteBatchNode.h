#pragma once
// Draws all its descendant sprites (one texture) as a single Quads command
// from its TextureAtlas. Sprites are bound when the batch is drawn (or when
// updateAtlas() is called): each gets the batch, the atlas and an index in
// drawing order (children by local z; a sprite's negative-z children before
// it). Bitmap-font labels use one batch per font page.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTypes.h"
#include "engine/sprites/TextureAtlas.h"

namespace engine {

class Sprite;

class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Null (logged) when the texture is null or the file cannot be loaded.
    static Ptr<SpriteBatchNode> createWithTexture(Ptr<Texture2D> texture, size_t capacity = kDefaultCapacity);
    static Ptr<SpriteBatchNode> create(const std::string& imageFile, size_t capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    Texture2D* texture() const { return atlas_ ? atlas_->texture() : nullptr; }
    void setTexture(Ptr<Texture2D> texture);
    TextureAtlas* textureAtlas() const { return atlas_.get(); }
    const BlendFunc& blendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    ProgramState* programState() const { return programState_.get(); }
    void setProgramState(Ptr<ProgramState> state) { programState_ = std::move(state); }

    // Binds the current descendant sprites and rewrites their quads.
    void updateAtlas();
    // The sprites bound at the last updateAtlas, in atlas order.
    const std::vector<Sprite*>& sprites() const { return sprites_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    void collect(Node* node, std::vector<Sprite*>& out);

    Ptr<TextureAtlas> atlas_;
    BlendFunc blend_;
    Ptr<ProgramState> programState_;
    std::vector<Sprite*> sprites_;  // not owned: descendants
};

}  // namespace engine
