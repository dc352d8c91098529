#pragma once
// Writing baked files under the output folder. Every writer reports failure
// through its result after printing what went wrong.
#include <string>
#include <vector>

#include "Raster.h"

namespace baker {

class Output {
public:
    explicit Output(std::string root) : root_(std::move(root)) {}

    // `relative` is a path under the root, folders are created as needed.
    bool writeText(const std::string& relative, const std::string& text);
    bool writePng(const std::string& relative, const Image& image);
    bool writeJpeg(const std::string& relative, const Image& image, int quality);

    // Everything written so far, relative paths in writing order.
    const std::vector<std::string>& written() const { return written_; }

private:
    bool writeBytes(const std::string& relative, const void* data, size_t size);

    std::string root_;
    std::vector<std::string> written_;
};

}  // namespace baker
