// The host's question catalogue (XML a person edits) read from any bytes.
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "host/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    host::Catalogue::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz-catalogue.xml");
    return 0;
}
