// Picture files decoded from any bytes: only PNG and JPEG of a bounded size
// are decoded, everything else is refused.
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/textures/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    engine::Image::createWithData(data, size, "fuzz.png");
    return 0;
}
