#include "engine/textures/Image.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/JpegDecoder.h"

namespace engine {

namespace {

const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
thread_local uint64_t decodes = 0;  // see decodesOnThisThread()

}  // namespace

uint64_t Image::decodesOnThisThread() { return decodes; }

Ptr<Image> Image::createWithData(const uint8_t* data, size_t size, const std::string& name) {
    ++decodes;
    if (!data || size == 0) {
        log("image %s: no data", name.c_str());
        return nullptr;
    }
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        log("image %s: file too large", name.c_str());
        return nullptr;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
        // The size first: a tiny file can claim a picture of gigabytes.
        int channels = 0;
        if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
            const char* why = stbi_failure_reason();
            log("image %s: cannot decode (%s)", name.c_str(), why ? why : "damaged PNG header");
            return nullptr;
        }
        if (w > kMaxSide || h > kMaxSide) {
            log("image %s: %d x %d is larger than %d x %d; refused", name.c_str(), w, h, kMaxSide, kMaxSide);
            return nullptr;
        }
        stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
        if (!pixels) {
            const char* why = stbi_failure_reason();
            log("image %s: cannot decode (%s)", name.c_str(), why ? why : "damaged PNG");
            return nullptr;
        }
        if (w > 0 && h > 0) rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(pixels);
    } else if (size >= sizeof kJpegSignature && std::memcmp(data, kJpegSignature, sizeof kJpegSignature) == 0) {
        std::string why;
        if (!decodeJpeg(data, size, kMaxSide, rgba, w, h, why)) {
            log("image %s: cannot decode (%s); refused", name.c_str(), why.c_str());
            return nullptr;
        }
    } else {
        log("image %s: not a PNG or JPEG file; refused", name.c_str());
        return nullptr;
    }
    if (w <= 0 || h <= 0) {
        log("image %s: empty image", name.c_str());
        return nullptr;
    }
    auto img = make<Image>();
    img->pixels_ = std::move(rgba);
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
