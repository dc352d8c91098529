#pragma once
// Writes a Value tree in the XML form of a property list: the usual header
// and DOCTYPE, one element a line, indented by tabs. Null values are written
// as empty strings.
#include <string>

#include "engine/data/Value.h"

namespace engine {

class XmlPropertyListWriter {
public:
    static std::string write(const Value& root);
};

}  // namespace engine
