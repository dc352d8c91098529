/*
 * Builds textures from RGBA bytes and lets their CPU pixels be dropped and decoded again later.
 * Both createWithImage overloads end in createWithRGBA, which checks the sizes and lowers the
 * precision where the format asks for it. releasePixels() and reloadPixels() work as a pair
 * through released_: only a successful reload clears it, so a failed one can be tried again.
 */
#include "engine/textures/Texture2D.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/textures/Image.h"

namespace engine {

namespace {
std::atomic<PixelFormat> gDefaultFormat{PixelFormat::RGBA8888};
}

void Texture2D::setDefaultPixelFormat(PixelFormat f) { gDefaultFormat = f; }

PixelFormat Texture2D::defaultPixelFormat() { return gDefaultFormat; }

Ptr<Texture2D> Texture2D::createWithImage(const Image& image) {
    return createWithImage(image, defaultPixelFormat(), Director::instance().contentScaleFactor());
}

Ptr<Texture2D> Texture2D::createWithImage(const Image& image, PixelFormat format, float contentScaleFactor) {
    auto t = createWithRGBA(image.pixels(), image.width(), image.height(), format, contentScaleFactor);
    if (t) t->setPath(image.name());
    return t;
}

namespace {
void reduce(std::vector<uint8_t>& rgba, PixelFormat format) {
    // The high 4 bits are spread back over 8: 171 gives 10 * 17 = 170, and 255 stays 255, so full
    // opacity survives. A second pass changes nothing.
    if (format == PixelFormat::RGBA4444)
        for (auto& b : rgba) b = static_cast<uint8_t>((b >> 4) * 17);  // keep 4 bits a channel
}
}  // namespace

Ptr<Texture2D> Texture2D::createWithRGBA(std::vector<uint8_t> rgba, int width, int height, PixelFormat format,
                                         float contentScaleFactor) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
    auto t = make<Texture2D>();
    reduce(rgba, format);
    t->pixels_ = std::move(rgba);
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    float csf = contentScaleFactor > 0 ? contentScaleFactor : 1.f;
    t->contentSize_ = Size(width / csf, height / csf);
    return t;
}

void Texture2D::releasePixels() {
    if (!canReloadPixels()) return;
    // clear() would keep the vector's capacity; swapping with an empty vector gives the memory
    // back.
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

bool Texture2D::reloadPixels() {
    if (!released_) return true;
    if (!canReloadPixels()) return false;
    Ptr<Image> image = Image::createWithFile(sourceFile_);
    if (!image) return false;  // logged by Image
    // Tested before anything is replaced, so a refused file leaves the texture's size, pixels and
    // generation as they were.
    if (image->width() != width_ || image->height() != height_) {
        log("texture %s: the file is now %dx%d, the texture %dx%d; not reloaded", sourceFile_.c_str(), image->width(),
            image->height(), width_, height_);
        return false;
    }
    pixels_ = image->takePixels();
    reduce(pixels_, format_);
    released_ = false;
    ++generation_;
    return true;
}

}  // namespace engine
