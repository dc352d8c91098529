#include "engine/render/gles2/GlTextures.h"

namespace engine {

GlTextures::GlTextures() {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextures::~GlTextures() {
    for (auto& [key, e] : entries_) {
        glDeleteTextures(1, &e.handle);
        e.texture->setBackendHandle(0);
    }
    if (white_) glDeleteTextures(1, &white_);
}

void GlTextures::bind(Texture2D* texture) {
    // A texture released in an earlier context is decoded again from its file.
    if (texture && texture->pixelsReleased() && !entries_.count(texture)) texture->reloadPixels();
    if (!texture || (texture->pixels().empty() && !entries_.count(texture))) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    auto [it, inserted] = entries_.try_emplace(texture);
    Entry& e = it->second;
    if (inserted) {
        e.texture = Ptr<Texture2D>(texture);
        glGenTextures(1, &e.handle);
        texture->setBackendHandle(e.handle);
    }
    glBindTexture(GL_TEXTURE_2D, e.handle);
    if (inserted || e.generation != texture->generation()) upload(e);
    else if (e.antiAliased != texture->isAntiAliased()) applySampling(e);
}

void GlTextures::upload(Entry& e) {
    Texture2D& t = *e.texture;
    // Rows from the top go in first, so texture coordinate v = 0 is the image's top edge.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.pixelsWide(), t.pixelsHigh(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    // Sizes need not be powers of two, which ES 2 allows only with edge clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applySampling(e);
    e.generation = t.generation();
    // The GL texture is the copy from now on.
    t.releasePixels();
}

void GlTextures::applySampling(Entry& e) {
    const GLint filter = e.texture->isAntiAliased() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    e.antiAliased = e.texture->isAntiAliased();
}

void GlTextures::abandon() {
    for (auto& [key, e] : entries_) e.texture->setBackendHandle(0);
    entries_.clear();
    white_ = 0;
}

void GlTextures::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture->refCount() == 1) {
            glDeleteTextures(1, &it->second.handle);
            it->second.texture->setBackendHandle(0);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
