#pragma once
// One texture and the quads drawn from it in one command (sprite batches,
// bitmap-font label pages). Indices run 0 .. count()-1.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class TextureAtlas : public Ref {
public:
    // Null when there is no texture. `capacity` only reserves room.
    static Ptr<TextureAtlas> create(Ptr<Texture2D> texture, size_t capacity);

    Texture2D* texture() const { return texture_.get(); }
    void setTexture(Ptr<Texture2D> t) { texture_ = std::move(t); }

    size_t count() const { return quads_.size(); }
    size_t capacity() const { return quads_.capacity(); }
    const std::vector<Quad>& quads() const { return quads_; }
    const Quad& quadAt(size_t index) const;  // a zero quad when out of range
    // A stamp of the quads' state, new at every change and unique among all
    // atlases, so a copy of quads() taken at one stamp is current while the
    // stamp stands.
    uint64_t changes() const { return changes_; }

    // Replaces the quad at `index`; an index at or past the end grows the
    // atlas with zero quads up to it.
    void updateQuad(const Quad& quad, size_t index);
    // Inserts before `index` (clamped to the end).
    void insertQuad(const Quad& quad, size_t index);
    void removeQuadAtIndex(size_t index);
    void removeAllQuads() {
        quads_.clear();
        changed();
    }
    // Grows with zero quads or shrinks to `n`.
    void resize(size_t n) {
        quads_.resize(n);
        changed();
    }
    void reserve(size_t n) { quads_.reserve(n); }

private:
    void changed();

    Ptr<Texture2D> texture_;
    std::vector<Quad> quads_;
    uint64_t changes_ = 0;
};

}  // namespace engine
