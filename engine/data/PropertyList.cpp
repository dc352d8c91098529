/*
 * Picks the reader for a property list by its first bytes and logs, under the caller's name for
 * the data, why a list could not be read. The file functions load the bytes and go through the
 * same parse(), so failures of either form are reported in one place. The writing functions pass
 * the tree straight to the writer of the form asked for.
 */
#include "engine/data/PropertyList.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/data/BinaryPropertyListReader.h"
#include "engine/data/BinaryPropertyListWriter.h"
#include "engine/data/XmlPropertyListReader.h"
#include "engine/data/XmlPropertyListWriter.h"
#include "engine/platform/FileUtils.h"

namespace engine {

std::optional<Value> PropertyList::parse(const std::string& data, const std::string& name) {
    if (data.empty()) {
        log("property list %s: empty", name.c_str());
        return std::nullopt;
    }
    if (data.size() > std::numeric_limits<uint32_t>::max()) {
        log("property list %s: too large", name.c_str());
        return std::nullopt;
    }
    std::string why;
    std::optional<Value> out;
    // Data shorter than the signature doesn't match and goes to the XML reader.
    if (data.compare(0, 6, "bplist") == 0) {
        out = BinaryPropertyListReader::read(data, kMaxDepth, kMaxBinaryValues, why);
    } else {
        out = XmlPropertyListReader::read(data, kMaxDepth, why);
        // Extended only if the XML parser itself gave up; errors about the contents of well-formed
        // XML stay as they are.
        if (!out && why.starts_with("not well-formed XML"))
            why = "neither XML nor binary form could be read; " + why;
    }
    if (!out) log("property list %s: malformed (%s)", name.c_str(), why.c_str());
    return out;
}

std::optional<Value> PropertyList::parse(const std::vector<uint8_t>& data, const std::string& name) {
    return parse(std::string(data.begin(), data.end()), name);
}

std::optional<Value> PropertyList::readFile(const std::string& path) {
    auto data = FileUtils::instance().stringFromFile(path);
    if (!data) {
        log("property list %s: file not found", path.c_str());
        return std::nullopt;
    }
    return parse(*data, path);
}

std::optional<Value> PropertyList::readDictionary(const std::string& path) {
    auto v = readFile(path);
    // An empty result was already logged by readFile(), so it is passed on without a second
    // message.
    if (v && !v->isDictionary()) {
        log("property list %s: the root is not a dictionary", path.c_str());
        return std::nullopt;
    }
    return v;
}

std::string PropertyList::toXml(const Value& root) { return XmlPropertyListWriter::write(root); }

std::vector<uint8_t> PropertyList::toBinary(const Value& root) { return BinaryPropertyListWriter::write(root); }

}  // namespace engine
