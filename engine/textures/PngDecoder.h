#pragma once
// PNG files decoded with libspng, which inflates the image data straight into
// the rows it fills: memory follows the picture's real size, whatever its
// chunks claim. The size is read from the header first and a picture wider or
// taller than `maxSide` is refused before any pixel memory is reserved; a
// chunk longer than the file is refused before it is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top (transparency chunks applied, 16-bit
// channels cut to 8); false with `why` filled when the data cannot be decoded
// or the picture is too large.
bool decodePng(const uint8_t* data, size_t size, int maxSide, std::vector<uint8_t>& rgba, int& width, int& height,
               std::string& why);

}  // namespace engine
