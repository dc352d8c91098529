// Property lists (XML or binary) read from any bytes, and written back.
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::vector<uint8_t> bytes(data, data + size);
    if (auto value = engine::PropertyList::parse(bytes, "fuzz.plist")) {
        engine::PropertyList::toXml(*value);
        engine::PropertyList::toBinary(*value);
    }
    return 0;
}
