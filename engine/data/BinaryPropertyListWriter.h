#pragma once
// Writes a Value tree in the binary form of a property list ("bplist00").
// Strings of ASCII are written as such, others as UTF-16 (bytes that are not
// UTF-8 become U+FFFD); null values are written as empty strings. Objects
// are not shared: each value and key is written once where it stands.
#include <cstdint>
#include <vector>

#include "engine/data/Value.h"

namespace engine {

class BinaryPropertyListWriter {
public:
    static std::vector<uint8_t> write(const Value& root);
};

}  // namespace engine
