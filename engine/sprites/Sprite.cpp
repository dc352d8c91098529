/*
 * Builds one textured quad and either queues it as its own command or writes it into a batch's
 * atlas. The factories all lead to the three-argument initWithTexture, which sets the look and
 * then hands the rectangle to setTextureRect. From there updateVertices and updateTexCoords derive
 * corners and texture coordinates from the stored rectangle, offset and flips, while updateColor
 * fills in the colours separately. The quad stays in node space: draw() sends it with the node's
 * transform, and updateTransform() transforms a copy for the batch.
 */
#include "engine/sprites/Sprite.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/sprites/TextureAtlas.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// Rejects NaN, infinities and negative sizes before they reach the quad. A zero size passes, since
// an empty sprite has one, and a negative origin is not refused.
bool usableRect(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width >= 0 && r.size.height >= 0;
}

bool usableSize(const Size& s) { return std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 0 && s.height >= 0; }

}  // namespace

// ---------------------------------------------------------------- creation

Ptr<Sprite> Sprite::create() {
    auto s = make<Sprite>();
    return s->init() ? s : nullptr;
}

Ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = make<Sprite>();
    return s->initWithFile(file) ? s : nullptr;
}

Ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto texture = file.empty() ? nullptr : TextureCache::instance().addImage(file);
    if (!texture) {
        log("sprite: cannot load the image \"%s\"", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect, false);
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture2D> texture) {
    auto s = make<Sprite>();
    return s->initWithTexture(std::move(texture)) ? s : nullptr;
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture2D> texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("sprite: no texture");
        return nullptr;
    }
    auto s = make<Sprite>();
    return s->initWithTexture(std::move(texture), rect, rotated) ? s : nullptr;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(Ptr<SpriteFrame> frame) {
    auto s = make<Sprite>();
    return s->initWithSpriteFrame(std::move(frame)) ? s : nullptr;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto s = make<Sprite>();
    return s->initWithSpriteFrameName(name) ? s : nullptr;
}

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

// A null texture is accepted on this path, unlike in the one-argument initWithTexture. The
// default-sized rectangle left behind later tells setTexture to show the whole of the first
// texture it gets.
bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithTexture(Ptr<Texture2D> texture, const Rect& rect, bool rotated) {
    if (!usableRect(rect)) {
        log("sprite: texture rectangle {{%g,%g},{%g,%g}} is not valid", static_cast<double>(rect.origin.x),
            static_cast<double>(rect.origin.y), static_cast<double>(rect.size.width),
            static_cast<double>(rect.size.height));
        return false;
    }
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    programState_ = ProgramCache::instance().sharedProgramStateForKey(ProgramCache::kPositionTextureColorNoMVP);
    // Premultiplied textures already carry alpha in their RGB, so they need the blend that does
    // not multiply by it again. The choice is made at set-up; setTexture leaves blend_ as it is.
    blend_ = texture && texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                          : BlendFunc::alphaNonPremultiplied();
    // Flips and offset are cleared before setTextureRect because updateVertices and
    // updateTexCoords read them; otherwise a second initialisation would inherit the old layout.
    flippedX_ = flippedY_ = false;
    unflippedOffset_ = Vec2();
    quad_ = Quad{};
    texture_ = std::move(texture);
    setTextureRect(rect, rotated, rect.size);
    // Clearing quad_ above also cleared its colours, and setTextureRect writes only positions and
    // texture coordinates, so the colours have to be filled in here.
    updateColor();
    return true;
}

bool Sprite::initWithTexture(Ptr<Texture2D> texture) {
    if (!texture) {
        log("sprite: no texture");
        return false;
    }
    Size s = texture->contentSize();
    return initWithTexture(texture, Rect(0, 0, s.width, s.height), false);
}

bool Sprite::initWithFile(const std::string& file) {
    auto texture = file.empty() ? nullptr : TextureCache::instance().addImage(file);
    if (!texture) {
        log("sprite: cannot load the image \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithSpriteFrame(Ptr<SpriteFrame> frame) {
    if (!frame) {
        log("sprite: no sprite frame");
        return false;
    }
    if (!frame->texture()) {
        log("sprite: the sprite frame has no texture");
        return false;
    }
    // This first pass sets up the program, blend and anchor using the frame's bare rectangle.
    // setSpriteFrame then adds the trim offset and original size, and records the frame.
    if (!initWithTexture(Ptr<Texture2D>(frame->texture()), frame->rect(), frame->isRotated())) return false;
    setSpriteFrame(std::move(frame));
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    auto frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        log("sprite: no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// ---------------------------------------------------------------- texture and rectangle

void Sprite::setTexture(Ptr<Texture2D> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    // The recorded frame describes the old texture, so spriteFrame() must build a new one from the
    // current state.
    frame_ = nullptr;
    // A sprite without a rectangle takes the whole texture. Otherwise the rectangle stays, but its
    // coordinates are fractions of the texture's size and must be worked out again for the new
    // one.
    if (texture_ && rect_.size == Size()) {
        Size s = texture_->contentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    } else {
        updateTexCoords();
    }
}

bool Sprite::setTexture(const std::string& path) {
    auto texture = path.empty() ? nullptr : TextureCache::instance().addImage(path);
    if (!texture) {
        log("sprite: cannot load the image \"%s\"", path.c_str());
        return false;
    }
    setTexture(texture);
    Size s = texture->contentSize();
    // The offset of an earlier trimmed frame would shift the full image, so it goes before
    // setTextureRect rebuilds the corners.
    unflippedOffset_ = Vec2();
    setTextureRect(Rect(0, 0, s.width, s.height));
    return true;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The check comes before any assignment, so a refused call leaves rectangle, content size and
    // quad consistent with each other.
    if (!usableRect(rect) || !usableSize(untrimmedSize)) {
        log("sprite: texture rectangle {{%g,%g},{%g,%g}} or size {%g,%g} is not valid; kept the old one",
            static_cast<double>(rect.origin.x), static_cast<double>(rect.origin.y),
            static_cast<double>(rect.size.width), static_cast<double>(rect.size.height),
            static_cast<double>(untrimmedSize.width), static_cast<double>(untrimmedSize.height));
        return;
    }
    rect_ = rect;
    rectRotated_ = rotated;
    frame_ = nullptr;
    // The content size must be set before updateVertices, which centres the rectangle within it.
    setContentSize(untrimmedSize);
    updateVertices();
    updateTexCoords();
}

// ---------------------------------------------------------------- frames

void Sprite::setSpriteFrame(Ptr<SpriteFrame> frame) {
    if (!frame) {
        log("sprite: no sprite frame");
        return;
    }
    // The frame is held by value, so it survives setTexture and setTextureRect clearing frame_
    // even when it is the very frame already shown.
    Ptr<Texture2D> texture(frame->texture());
    if (texture != texture_) setTexture(texture);
    // Set before setTextureRect, whose updateVertices call turns the offset into the quad's
    // position.
    unflippedOffset_ = frame->offset();
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
    // Recorded last because both setTexture and setTextureRect reset frame_ to null.
    frame_ = std::move(frame);
}

bool Sprite::setSpriteFrame(const std::string& name) {
    auto frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        log("sprite: no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

Ptr<SpriteFrame> Sprite::spriteFrame() const {
    if (frame_) return frame_;
    if (!texture_) return nullptr;
    // The frame built here is not stored in frame_, so the sprite's state is unchanged by asking.
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffset_, contentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == frame_.get()) return true;
    // A different frame object still counts as displayed when texture, rectangle, rotation and
    // offset agree. The original size takes no part in the comparison.
    return frame->texture() == texture_.get() && frame->rect() == rect_ && frame->isRotated() == rectRotated_ &&
           frame->offset() == unflippedOffset_;
}

// ---------------------------------------------------------------- look

void Sprite::setFlippedX(bool f) {
    if (flippedX_ == f) return;
    flippedX_ = f;
    // Corners change as well as texture coordinates, because the trimmed rectangle moves to the
    // mirrored side of the content area.
    updateVertices();
    updateTexCoords();
}

void Sprite::setFlippedY(bool f) {
    if (flippedY_ == f) return;
    flippedY_ = f;
    updateVertices();
    updateTexCoords();
}

Color4B Sprite::quadColor() const {
    const Color3B& c = displayedColor();
    uint8_t a = displayedOpacity();
    // Premultiplied output needs RGB scaled by opacity. The product is computed as int, so it
    // cannot overflow a byte, and the division rounds down: 200 at opacity 128 gives 25600 / 255 =
    // 100.
    if (opacityModifiesRGB())
        return Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                       static_cast<uint8_t>(c.b * a / 255), a);
    return Color4B(c.r, c.g, c.b, a);
}

void Sprite::updateColor() {
    Color4B c = quadColor();
    quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = c;
    dirty_ = true;
}

void Sprite::setOpacityModifiesRGB(bool v) {
    Node::setOpacityModifiesRGB(v);
    updateColor();
}

void Sprite::setVisible(bool v) {
    Node::setVisible(v);
    dirty_ = true;
}

void Sprite::updateVertices() {
    Vec2 offset = unflippedOffset_;
    if (flippedX_) offset.x = -offset.x;
    if (flippedY_) offset.y = -offset.y;
    Size cs = contentSize();
    // The offset runs from the centre of the content area to the centre of the rectangle, so half
    // the size difference converts it to a corner. Content 100x80, rectangle 60x40 and offset
    // (10,-5) give a corner at (30,15) and x from 30 to 90. Flipped in x, the offset is -10 and x
    // runs from 10 to 70, the mirror image within 100.
    offsetPosition_ = Vec2(offset.x + (cs.width - rect_.size.width) / 2, offset.y + (cs.height - rect_.size.height) / 2);
    float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    quad_.bl.vertex = Vec3(x1, y1, 0);
    quad_.br.vertex = Vec3(x2, y1, 0);
    quad_.tl.vertex = Vec3(x1, y2, 0);
    quad_.tr.vertex = Vec3(x2, y2, 0);
    dirty_ = true;
}

void Sprite::updateTexCoords() {
    dirty_ = true;
    // Guards the divisions below. With no usable texture size the coordinates collapse to their
    // default instead of becoming infinite or NaN.
    if (!texture_ || texture_->pixelsWide() <= 0 || texture_->pixelsHigh() <= 0 ||
        texture_->contentSize().width <= 0) {
        quad_.bl.texCoord = quad_.br.texCoord = quad_.tl.texCoord = quad_.tr.texCoord = Tex2F{};
        return;
    }
    // Rows run from the top of the image, so v = 0 is its top edge.
    float texW = static_cast<float>(texture_->pixelsWide());
    float texH = static_cast<float>(texture_->pixelsHigh());
    // One factor, taken from the width, serves both axes. A texture 2048 pixels wide with a
    // content width of 1024 points gives 2, so a rectangle at x = 100 starts at pixel 200.
    float pixelsPerPoint = texW / texture_->contentSize().width;
    float x = rect_.origin.x * pixelsPerPoint, y = rect_.origin.y * pixelsPerPoint;
    float w = rect_.size.width * pixelsPerPoint, h = rect_.size.height * pixelsPerPoint;
    // Width and height trade places in the stored image. A 30x10 pixel rectangle at the origin of
    // a 100x100 texture occupies 10 across and 30 down, so right is 0.1 and bottom 0.3.
    if (rectRotated_) {
        // Stored turned 90 degrees clockwise: the shown image's left edge is
        // the stored top edge, its bottom edge the stored left edge.
        float left = x / texW, right = (x + h) / texW, top = y / texH, bottom = (y + w) / texH;
        quad_.bl.texCoord = {left, top};
        quad_.br.texCoord = {left, bottom};
        quad_.tl.texCoord = {right, top};
        quad_.tr.texCoord = {right, bottom};
    } else {
        float left = x / texW, right = (x + w) / texW, top = y / texH, bottom = (y + h) / texH;
        quad_.bl.texCoord = {left, bottom};
        quad_.br.texCoord = {right, bottom};
        quad_.tl.texCoord = {left, top};
        quad_.tr.texCoord = {right, top};
    }
    // Swapping happens after the corners are assigned, so it works on the shown image and needs no
    // separate case for rotated storage. Both flips together amount to a half turn.
    if (flippedX_) {
        std::swap(quad_.bl.texCoord, quad_.br.texCoord);
        std::swap(quad_.tl.texCoord, quad_.tr.texCoord);
    }
    if (flippedY_) {
        std::swap(quad_.bl.texCoord, quad_.tl.texCoord);
        std::swap(quad_.br.texCoord, quad_.tr.texCoord);
    }
}

// ---------------------------------------------------------------- batching

void Sprite::setBatchNode(SpriteBatchNode* batch) {
    batchNode_ = batch;
    // Unbinding drops the borrowed atlas pointer along with the slot. When binding, the caller
    // supplies both afterwards through setTextureAtlas and setAtlasIndex.
    if (!batch) {
        atlas_ = nullptr;
        atlasIndex_ = 0;
    }
    dirty_ = true;
}

Mat4 Sprite::transformToBatch() const {
    Mat4 t = nodeToParentTransform();
    const Node* batch = batchNode_;
    // Each ancestor's transform is multiplied on the left, so the sprite's own applies first. The
    // walk stops short of the batch node, whose transform travels with its draw command and would
    // otherwise count twice.
    for (const Node* p = parent(); p && p != batch; p = p->parent()) t = p->nodeToParentTransform() * t;
    return t;
}

bool Sprite::visibleInBatch() const {
    const Node* batch = batchNode_;
    // The batch node's own visibility is left out here; its visit() returns early when it is
    // hidden.
    for (const Node* n = this; n && n != batch; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

void Sprite::updateTransform() {
    if (!batchNode_ || !atlas_) {
        Node::updateTransform();
        return;
    }
    // The batch node updates every sprite it bound itself, so children are not walked here.
    Quad q{};  // a hidden sprite keeps its slot with a quad that covers nothing
    if (visibleInBatch()) {
        q = quad_;
        Mat4 m = transformToBatch();
        // Only the copy is transformed. quad_ remains in node space, so repeated updates do not
        // accumulate movement.
        for (V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->vertex = m.transformPoint(v->vertex);
    }
    atlas_->updateQuad(q, atlasIndex_);
    dirty_ = false;
}

void Sprite::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (batchNode_) {
        // Moved out of its batch since it was bound: draw on its own again.
        const Node* batch = batchNode_;
        // The old batch pointer is only compared with ancestors, not dereferenced. Reaching the
        // root without a match means the binding is stale, and keeping it would make draw() return
        // without drawing.
        const Node* p = parent();
        while (p && p != batch) p = p->parent();
        if (!p) setBatchNode(nullptr);
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    // A batched sprite's quad is already in the atlas, and drawing it here would show it twice.
    if (batchNode_ || !texture_) return;
    RenderCommand& cmd = command_;
    cmd.type = RenderCommand::Type::Quads;
    cmd.globalZ = globalZOrder();
    cmd.flags = flags;
    // The quad is sent in node space with the transform beside it, so moving the sprite needs no
    // rebuild of its corners.
    cmd.transform = transform;
    cmd.texture = texture_;
    cmd.programState = programState_;
    cmd.blend = blend_;
    if (cmd.quads.size() != 1) cmd.quads.resize(1);  // the same one slot every frame
    cmd.quads.front() = quad_;
    renderer.addCommand(cmd);
}

}  // namespace engine
