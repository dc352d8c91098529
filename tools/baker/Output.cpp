/*
 * Writes text and encoded images below a root folder and remembers what was written. Images are
 * first encoded into memory through appendBytes, so a failed encoding leaves no file behind. All
 * the public writers end in writeBytes, which creates the folders, writes the file and records its
 * path.
 */
#include "Output.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace baker {

bool Output::writeBytes(const std::string& relative, const void* data, size_t size) {
    // `relative` must not be absolute, since joining an absolute path would replace the root.
    std::filesystem::path path = std::filesystem::path(root_) / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "asset-baker: cannot create folder %s: %s\n", path.parent_path().c_str(),
                     ec.message().c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so an error such as a full disk shows in the stream's state
    // before it is tested below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "asset-baker: cannot write %s\n", path.c_str());
        return false;
    }
    // Recorded only after success; a path written twice is listed twice.
    written_.push_back(relative);
    return true;
}

namespace {

// The encoder may hand over its output in several pieces, so each call appends to the string
// passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool Output::writeText(const std::string& relative, const std::string& text) {
    return writeBytes(relative, text.data(), text.size());
}

bool Output::writePng(const std::string& relative, const Image& image) {
    if (image.width <= 0 || image.height <= 0) {
        std::fprintf(stderr, "asset-baker: %s: empty image\n", relative.c_str());
        return false;
    }
    std::string bytes;
    // Expects four bytes per pixel and rows without padding, so `rgba` must hold width * height *
    // 4 bytes.
    if (!stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        std::fprintf(stderr, "asset-baker: %s: PNG encoding failed\n", relative.c_str());
        return false;
    }
    return writeBytes(relative, bytes.data(), bytes.size());
}

bool Output::writeJpeg(const std::string& relative, const Image& image, int quality) {
    std::string bytes;
    // The pixels are passed with four channels, but JPEG has no alpha and the encoder ignores it.
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_jpg_to_func(appendBytes, &bytes, image.width, image.height, 4, image.rgba.data(), quality)) {
        std::fprintf(stderr, "asset-baker: %s: JPEG encoding failed\n", relative.c_str());
        return false;
    }
    return writeBytes(relative, bytes.data(), bytes.size());
}

}  // namespace baker
