#pragma once
// Reads the binary form of a property list ("bplist00": objects, an offset
// table and a 32-byte trailer) into a Value tree. Every offset, length, count
// and reference is checked against the file before it is followed, so a cut
// or crafted file is refused with what was wrong instead of read past its end.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Value.h"

namespace engine {

class BinaryPropertyListReader {
public:
    // The tree, or nullopt with `why` telling what was wrong ("nested deeper
    // than 256 levels", "a container holds itself", "the object table is
    // damaged (...)"). Values nest at most `maxDepth` levels below the top;
    // containers may share objects, but the tree they make has at most
    // `maxValues` values.
    static std::optional<Value> read(std::string_view data, int maxDepth, size_t maxValues, std::string& why);
};

}  // namespace engine
