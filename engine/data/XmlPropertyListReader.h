#pragma once
// Reads the XML form of a property list (<plist> holding one of <dict>,
// <array>, <string>, <integer>, <real>, <true/>, <false/>, <date>, <data>)
// into a Value tree. Dates become reals (seconds since 2001-01-01), data
// blobs strings holding the raw bytes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Value.h"

namespace engine {

class XmlPropertyListReader {
public:
    // The tree, or nullopt with `why` telling what was wrong. Values nest at
    // most `maxDepth` levels below the top.
    static std::optional<Value> read(std::string_view data, int maxDepth, std::string& why);
};

}  // namespace engine
