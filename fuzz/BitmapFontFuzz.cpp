// Bitmap-font descriptions (.fnt text) read from any bytes.
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/labels/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    engine::BitmapFont::createWithString(std::string(reinterpret_cast<const char*>(data), size), "fuzz/fuzz.fnt");
    return 0;
}
