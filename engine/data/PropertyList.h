#pragma once
// Property lists (XML or binary form, told apart by the "bplist" signature)
// read into engine::Value trees, by the project's own readers.
// Dates become reals (seconds since 2001-01-01), data blobs become strings
// holding the raw bytes, unique ids become integers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Value.h"

namespace engine {

class PropertyList {
public:
    // Values nest at most this many levels below the top one.
    static constexpr int kMaxDepth = 256;
    // A binary list's containers may share objects; the tree they make may
    // hold at most this many values (a few kilobytes of crafted references
    // could otherwise ask for more trees than memory holds).
    static constexpr size_t kMaxBinaryValues = size_t{1} << 20;

    // Parses bytes in either form. `name` (usually the file name) is used in
    // the log line when the data is malformed.
    static std::optional<Value> parse(const std::vector<uint8_t>& data, const std::string& name);
    static std::optional<Value> parse(const std::string& data, const std::string& name);

    // Reads a file found through FileUtils; nullopt (logged) when it is
    // missing or malformed.
    static std::optional<Value> readFile(const std::string& path);
    // Same, and the root must be a dictionary.
    static std::optional<Value> readDictionary(const std::string& path);

    // Writes a tree in XML form (for tools and tests).
    static std::string toXml(const Value& root);
    // Writes a tree in binary form (for tools and tests).
    static std::vector<uint8_t> toBinary(const Value& root);
};

}  // namespace engine
