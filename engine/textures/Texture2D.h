#pragma once
// A texture: decoded pixels kept on the CPU side, plus the handle a drawing
// backend gives it once uploaded. Sizes in pixels; the content size (points)
// is the pixel size divided by the content scale factor at creation.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGBA4444 };

class Image;

class Texture2D : public Ref {
public:
    // Format given to textures made from images (RGBA8888 unless changed).
    static void setDefaultPixelFormat(PixelFormat f);
    static PixelFormat defaultPixelFormat();

    // From a decoded image, in the default pixel format, with the director's
    // content scale factor. The image's pixels are copied.
    static Ptr<Texture2D> createWithImage(const Image& image);
    static Ptr<Texture2D> createWithImage(const Image& image, PixelFormat format, float contentScaleFactor);

    // `rgba` holds width * height * 4 bytes, rows from the top. The pixels are
    // stored in the requested format (16-bit formats are reduced on the way in).
    static Ptr<Texture2D> createWithRGBA(std::vector<uint8_t> rgba, int width, int height, PixelFormat format,
                                         float contentScaleFactor);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return contentSize_; }
    Size contentSizeInPixels() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    PixelFormat pixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return false; }
    // Always 8-bit RGBA rows from the top (a 16-bit texture keeps its reduced precision).
    // Empty once a backend that keeps its own copy has released them.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // A backend that has uploaded the pixels and keeps them itself (the GL
    // one) lets the CPU copy go; sizes and everything else stay.
    // Only a texture that can be decoded again from its file (canReloadPixels)
    // is ever released: the others keep their copy for a new GL context.
    void releasePixels();
    bool pixelsReleased() const { return released_; }

    // The image file the pixels were decoded from ("" for textures made in
    // memory, such as a label's). A backend that lost its copy (a phone's GL
    // context going away) has them decoded again by reloadPixels().
    const std::string& sourceFile() const { return sourceFile_; }
    void setSourceFile(const std::string& file) { sourceFile_ = file; }
    bool canReloadPixels() const { return !sourceFile_.empty(); }
    // Decodes the source file again after releasePixels(), in the texture's
    // pixel format; the generation moves on. False (logged) when there is no
    // file, it cannot be decoded or its size is no longer the texture's.
    bool reloadPixels();

    // Sampling hint for backends: smooth (default) or nearest-pixel.
    bool isAntiAliased() const { return antiAliased_; }
    void setAntiAliasTexParameters() { antiAliased_ = true; }
    void setAliasTexParameters() { antiAliased_ = false; }

    // Where it came from (texture cache key), for logs and tests.
    const std::string& path() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }

    // Backend bookkeeping: 0 until a backend uploads the texture.
    uint32_t backendHandle() const { return backendHandle_; }
    void setBackendHandle(uint32_t h) { backendHandle_ = h; }
    // Bumped when the pixels change, so a backend knows to upload again.
    uint32_t generation() const { return generation_; }

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    Size contentSize_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    std::string path_;
    std::string sourceFile_;
    uint32_t backendHandle_ = 0;
    uint32_t generation_ = 1;
    bool antiAliased_ = true;
    bool released_ = false;
};

}  // namespace engine
