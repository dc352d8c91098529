/*
 * Turns an encoded picture, in memory or on disk, into an Image. createWithFile reads the bytes
 * and passes them to createWithData, which picks the decoder by the leading bytes, not by the
 * file's name, and moves the decoded pixels into the result. Failures are logged here with the
 * name and give null, so callers need not log them again.
 */
#include "engine/textures/Image.h"

#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/JpegDecoder.h"
#include "engine/textures/PngDecoder.h"

namespace engine {

namespace {

const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
// One count per thread: decodes on a worker do not show in the frame loop's count, and no lock is
// needed.
thread_local uint64_t decodes = 0;  // see decodesOnThisThread()

}  // namespace

uint64_t Image::decodesOnThisThread() { return decodes; }

Ptr<Image> Image::createWithData(const uint8_t* data, size_t size, const std::string& name) {
    ++decodes;
    if (!data || size == 0) {
        log("image %s: no data", name.c_str());
        return nullptr;
    }
    // Within this limit decodeJpeg's cast of the size to unsigned long loses nothing, even where
    // that type has 32 bits.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        log("image %s: file too large", name.c_str());
        return nullptr;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // The length is tested first so that memcmp never reads past the end of a file shorter than
    // the signature.
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
        std::string why;
        if (!decodePng(data, size, kMaxSide, rgba, w, h, why)) {
            log("image %s: cannot decode (%s); refused", name.c_str(), why.c_str());
            return nullptr;
        }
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
