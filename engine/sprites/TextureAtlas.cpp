/*
 * Edits one texture's quad list, keeping its indices contiguous, and marks each edit made here
 * with a fresh stamp. Creation takes no stamp: a new atlas has stamp 0 and no quads.
 */
#include "engine/sprites/TextureAtlas.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"

namespace engine {

Ptr<TextureAtlas> TextureAtlas::create(Ptr<Texture2D> texture, size_t capacity) {
    if (!texture) {
        log("texture atlas: no texture");
        return nullptr;
    }
    auto atlas = make<TextureAtlas>();
    atlas->texture_ = std::move(texture);
    atlas->quads_.reserve(capacity);
    return atlas;
}

const Quad& TextureAtlas::quadAt(size_t index) const {
    static const Quad zero{};
    return index < quads_.size() ? quads_[index] : zero;
}

// One counter serves all atlases, so equal numbers of edits cannot give two of them the same
// stamp. Relaxed order is enough for uniqueness.
void TextureAtlas::changed() {
    static std::atomic<uint64_t> stamps{0};
    changes_ = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TextureAtlas::updateQuad(const Quad& quad, size_t index) {
    // With 2 quads, index 5 grows the list to 6 and leaves quads 2 to 4 zero.
    if (index >= quads_.size()) quads_.resize(index + 1);
    quads_[index] = quad;
    changed();
}

void TextureAtlas::insertQuad(const Quad& quad, size_t index) {
    index = std::min(index, quads_.size());
    quads_.insert(quads_.begin() + static_cast<std::ptrdiff_t>(index), quad);
    changed();
}

void TextureAtlas::removeQuadAtIndex(size_t index) {
    if (index < quads_.size()) quads_.erase(quads_.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
}

}  // namespace engine
