#include "engine/textures/PngDecoder.h"

#include <spng.h>

#include <memory>

namespace engine {

namespace {

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// What the chunks outside the image data may hold in memory at once (texts,
// colour profiles): far more than any picture of ours carries.
constexpr size_t kChunkCacheLimit = size_t{4} << 20;

std::string reason(int err) {
    // A cut file and a chunk that claims more bytes than follow it end alike.
    if (err == SPNG_EOF) return "a chunk runs past the end of the file: cut or damaged";
    return spng_strerror(err);
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, int maxSide, std::vector<uint8_t>& rgba, int& width, int& height,
               std::string& why) {
    std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
    if (!ctx) {
        why = "out of memory";
        return false;
    }
    // No chunk is longer than the file that holds it.
    int err = spng_set_chunk_limits(ctx.get(), size, kChunkCacheLimit);
    if (!err) err = spng_set_png_buffer(ctx.get(), data, size);
    spng_ihdr ihdr{};
    if (!err) err = spng_get_ihdr(ctx.get(), &ihdr);
    if (err) {
        why = reason(err);
        return false;
    }
    if (ihdr.width > static_cast<uint32_t>(maxSide) || ihdr.height > static_cast<uint32_t>(maxSide)) {
        why = std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) + " is larger than " +
              std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    size_t bytes = 0;
    err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes);
    if (!err) {
        rgba.assign(bytes, 0);
        err = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    if (err) {
        rgba.clear();
        rgba.shrink_to_fit();
        why = reason(err);
        return false;
    }
    width = static_cast<int>(ihdr.width);
    height = static_cast<int>(ihdr.height);
    return true;
}

}  // namespace engine
