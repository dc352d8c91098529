/*
 * Draws the visible sprites below a node with a single command. Each visible visit() first runs
 * updateAtlas(), which collects the sprites in drawing order, binds them and has each write its
 * quad into the atlas; draw() then sends those quads. sprites_ holds owning references to the
 * sprites bound by the last update, so they can still be unbound after leaving the tree.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Renderer.h"
#include "engine/textures/TextureCache.h"

namespace engine {

Ptr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Ptr<Texture2D> texture, size_t capacity) {
    if (!texture) {
        log("sprite batch: no texture");
        return nullptr;
    }
    auto batch = make<SpriteBatchNode>();
    if (!batch->init()) return nullptr;
    // The texture is read for its blend before being moved into the atlas below.
    batch->blend_ = texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                     : BlendFunc::alphaNonPremultiplied();
    batch->atlas_ = TextureAtlas::create(std::move(texture), capacity);
    if (!batch->atlas_) return nullptr;
    batch->programState_ =
        ProgramCache::instance().sharedProgramStateForKey(ProgramCache::kPositionTextureColorNoMVP);
    return batch;
}

Ptr<SpriteBatchNode> SpriteBatchNode::create(const std::string& imageFile, size_t capacity) {
    auto texture = imageFile.empty() ? nullptr : TextureCache::instance().addImage(imageFile);
    if (!texture) {
        log("sprite batch: cannot load the image \"%s\"", imageFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode::~SpriteBatchNode() {
    // Sprites may outlive the batch and would keep a dangling pointer. One since bound to another
    // batch is left alone.
    for (auto& s : sprites_)
        if (s->batchNode() == this) s->setBatchNode(nullptr);
}

void SpriteBatchNode::setTexture(Ptr<Texture2D> texture) {
    if (!texture) {
        log("sprite batch: no texture");
        return;
    }
    atlas_->setTexture(std::move(texture));
}

std::vector<Sprite*> SpriteBatchNode::sprites() const {
    std::vector<Sprite*> out;
    out.reserve(sprites_.size());
    // Borrowed pointers in atlas order, reflecting the last update and not later changes to the
    // tree.
    for (const auto& s : sprites_) out.push_back(s.get());
    return out;
}

void SpriteBatchNode::collect(Node* node, std::vector<Ptr<Sprite>>& out) {
    // Nodes that are not sprites add no quad, but their children are still searched.
    Sprite* sprite = node == this ? nullptr : dynamic_cast<Sprite*>(node);
    const auto& kids = node->children();
    size_t i = 0;
    // Children below zero come before their parent and the rest after it: z values -1, 0 and 2
    // give child -1, the sprite, then 0 and 2. The split relies on children() being in ascending z
    // order. A hidden child drops its whole subtree.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
        if (kids[i]->isVisible()) collect(kids[i].get(), out);
    if (sprite) out.emplace_back(sprite);
    for (; i < kids.size(); ++i)
        if (kids[i]->isVisible()) collect(kids[i].get(), out);
}

void SpriteBatchNode::updateAtlas() {
    std::vector<Ptr<Sprite>>& now = collected_;
    now.clear();
    collect(this, now);
    if (now.empty() && sprites_.empty()) return;  // the atlas belongs to its owner (label pages)
    // Unbinding everything first releases sprites that have left or been hidden; the ones still
    // present are bound again below.
    for (auto& s : sprites_)
        if (s->batchNode() == this) s->setBatchNode(nullptr);
    // Slots must exist before the sprites write to them. With no sprites left this empties the
    // atlas, so old quads do not linger.
    atlas_->resize(now.size());
    for (size_t i = 0; i < now.size(); ++i) {
        Sprite* s = now[i].get();
        s->setBatchNode(this);
        s->setTextureAtlas(atlas_.get());
        s->setAtlasIndex(i);
        // Needs the batch, atlas and index set above; without the first two the sprite would fall
        // back to the plain node update.
        s->updateTransform();
    }
    sprites_.swap(now);  // both lists keep their storage for the next frame
    // Drops the references to the previous sprites, which may destroy those that nothing else
    // holds.
    now.clear();
}

void SpriteBatchNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    // Runs before the children are visited, so bound sprites already know to skip their own
    // drawing.
    updateAtlas();
    Node::visit(renderer, parentTransform, parentFlags);
}

void SpriteBatchNode::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (!atlas_ || atlas_->count() == 0 || !atlas_->texture()) return;
    RenderCommand& cmd = command_;
    cmd.type = RenderCommand::Type::Quads;
    cmd.globalZ = globalZOrder();
    cmd.flags = flags;
    cmd.transform = transform;
    if (cmd.texture.get() != atlas_->texture()) cmd.texture = atlas_->texture();  // no count changes when it stays
    cmd.programState = programState_;
    cmd.blend = blend_;
    // These quads are in the batch node's space, so the one transform above places them all.
    cmd.quads = atlas_->quads();
    renderer.addCommand(cmd);
}

}  // namespace engine
