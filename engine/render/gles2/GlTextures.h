#pragma once
// GL textures for engine textures. Pixels are uploaded on first use and again
// whenever the texture's generation changes; the engine texture's CPU copy is
// released once uploaded when it can be decoded again from its file (the GL
// texture is then the one copy kept; a new context decodes the file again). The store keeps
// a reference to every texture it uploaded; sweep() lets go of those nobody
// else holds any more and deletes their GL textures (called once a frame).
#include <GLES2/gl2.h>

#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class GlTextures {
public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Binds `texture` (a plain white pixel for none) to the active unit.
    void bind(Texture2D* texture);
    void sweep();
    // The GL context is gone (a phone's surface lost): forgets every GL name
    // without a GL call. Textures whose pixels were released are decoded again
    // from their files when next bound.
    void abandon();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Ptr<Texture2D> texture;
        GLuint handle = 0;
        uint32_t generation = 0;
        bool antiAliased = true;
    };
    void upload(Entry& e);
    void applySampling(Entry& e);

    std::unordered_map<const Texture2D*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace engine
