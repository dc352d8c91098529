#include "engine/textures/Image.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Ptr<Image> Image::createWithData(const uint8_t* data, size_t size, const std::string& name) {
    if (!data || size == 0) {
        log("image %s: no data", name.c_str());
        return nullptr;
    }
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        log("image %s: file too large", name.c_str());
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        log("image %s: cannot decode (%s)", name.c_str(), why ? why : "unknown format");
        return nullptr;
    }
    if (w <= 0 || h <= 0) {
        stbi_image_free(pixels);
        log("image %s: empty image", name.c_str());
        return nullptr;
    }
    auto img = make<Image>();
    size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    img->pixels_.resize(bytes);
    std::memcpy(img->pixels_.data(), pixels, bytes);
    stbi_image_free(pixels);
    img->width_ = w;
    img->height_ = h;
    img->name_ = name;
    return img;
}

Ptr<Image> Image::createWithFile(const std::string& path) {
    auto data = FileUtils::instance().dataFromFile(path);
    if (!data) {
        log("image %s: file not found", path.c_str());
        return nullptr;
    }
    return createWithData(*data, path);
}

}  // namespace engine
