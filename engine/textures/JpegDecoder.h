#pragma once
// JPEG files decoded with libjpeg-turbo, whose decoder is hardened against
// damaged and hostile files. The size is read from the header first and a
// picture wider or taller than `maxSide` is refused before any pixel memory
// is reserved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels, rows from the top; false with `why` filled when the data
// cannot be decoded or the picture is too large.
bool decodeJpeg(const uint8_t* data, size_t size, int maxSide, std::vector<uint8_t>& rgba, int& width, int& height,
                std::string& why);

}  // namespace engine
