#pragma once
// A decoded image: 8-bit RGBA pixels, rows from the top. PNG and JPEG are
// decoded; anything else (or a damaged file) fails with a log line naming it.
// An Image may be decoded on a worker thread and handed to the frame loop.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    // `name` is only used for log lines.
    static Ptr<Image> createWithData(const uint8_t* data, size_t size, const std::string& name);
    static Ptr<Image> createWithData(const std::vector<uint8_t>& data, const std::string& name) {
        return createWithData(data.data(), data.size(), name);
    }
    // Reads the file through FileUtils; null (logged) when missing or corrupt.
    static Ptr<Image> createWithFile(const std::string& path);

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
