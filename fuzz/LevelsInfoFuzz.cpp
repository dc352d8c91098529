// The host's levels text ("[4,2,]") read from any bytes.
#include <cstdint>
#include <string_view>

#include "core/bridge/LevelsInfo.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    bridge::parseLevelsInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
