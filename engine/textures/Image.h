#pragma once
// A decoded image: 8-bit RGBA pixels, rows from the top. Only PNG and JPEG
// files are decoded, told by their signature; anything else, a damaged file
// or a picture larger than kMaxSide on a side fails with a log line naming it.
// The size is read from the header before any pixel memory is reserved.
// An Image may be decoded on a worker thread and handed to the frame loop.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    // Widest and tallest picture decoded (the texture limit): 64 MB of pixels at most.
    static constexpr int kMaxSide = 4096;

    // `name` is only used for log lines.
    static Ptr<Image> createWithData(const uint8_t* data, size_t size, const std::string& name);
    static Ptr<Image> createWithData(const std::vector<uint8_t>& data, const std::string& name) {
        return createWithData(data.data(), data.size(), name);
    }
    // Reads the file through FileUtils; null (logged) when missing or corrupt.
    static Ptr<Image> createWithFile(const std::string& path);

    // Pictures this thread has decoded so far (every createWithData call that
    // got as far as the decoder), so a benchmark can tell whether a frame
    // step decoded one on the frame-loop thread.
    static uint64_t decodesOnThisThread();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Moves the pixels out (the image is empty afterwards).
    std::vector<uint8_t> takePixels() { return std::move(pixels_); }
    const std::string& name() const { return name_; }

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    std::string name_;
};

}  // namespace engine
