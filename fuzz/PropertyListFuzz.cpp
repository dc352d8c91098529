// Property lists (XML or binary) read from any bytes, and written back: what
// was read must read again in both forms.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::vector<uint8_t> bytes(data, data + size);
    if (auto value = engine::PropertyList::parse(bytes, "fuzz.plist")) {
        if (!engine::PropertyList::parse(engine::PropertyList::toXml(*value), "again.plist")) std::abort();
        if (!engine::PropertyList::parse(engine::PropertyList::toBinary(*value), "again.bplist")) std::abort();
    }
    return 0;
}
