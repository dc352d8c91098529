/*
 * Turns property-list bytes into a Value tree and back with the plist library. Reads go through
 * the string form of parse, which turns away empty, oversized or too deeply nested data, lets the
 * library build its tree and copies that with convert. The library's tree belongs to a PlistHolder
 * for the length of one call, so the returned Value shares nothing with it. A failed read logs a
 * line with the name and gives nullopt. The writers go the other way through toPlist.
 */
#include "engine/data/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "engine/data/BinaryPlistNesting.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Used for the byte check ahead of the library and again in convert, which covers the XML form
// too. The root is level 0, so a value at level 256 passes and one at 257 is refused.
constexpr int kMaxDepth = 256;

// Owns a plist tree.
struct PlistHolder {
    plist_t node = nullptr;
    ~PlistHolder() { if (node) plist_free(node); }
};

// Copies one node and what it holds into out. A false from any level unwinds to parse, and out may
// then hold part of a tree, so it must be dropped.
bool convert(plist_t node, Value& out, int depth) {
    if (depth > kMaxDepth) return false;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = Value(b != 0);
            return true;
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            out = Value(static_cast<int64_t>(u));  // negative numbers come back in two's complement
            return true;
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            out = Value(static_cast<int64_t>(u));
            return true;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out = Value(d);
            return true;
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // Seconds and microseconds become one real: 10 and 500000 give 10.5.
            out = Value(static_cast<double>(sec) + usec / 1e6);
            return true;
        }
        case PLIST_STRING: {
            // Read through the pointer and length: copying the value asserts
            // (and aborts) on a string holding a NUL byte, which a damaged file can.
            uint64_t len = 0;
            const char* s = plist_get_string_ptr(node, &len);
            out = Value(s ? std::string(s, static_cast<size_t>(len)) : std::string());
            return true;
        }
        case PLIST_KEY: {
            char* s = nullptr;
            plist_get_key_val(node, &s);
            out = Value(std::string(s ? s : ""));
            // The library handed over an allocated copy, which is this function's to free once the
            // Value has its own.
            std::free(s);
            return true;
        }
        case PLIST_DATA: {
            char* d = nullptr;
            uint64_t len = 0;
            plist_get_data_val(node, &d, &len);
            // The length is passed along because a blob may hold zero bytes, and reading up to a
            // terminator would stop at the first one.
            out = Value(std::string(d ? d : "", d ? len : 0));
            std::free(d);
            return true;
        }
        case PLIST_ARRAY: {
            out = Value::array();
            uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) {
                Value item;
                // The item is only borrowed; it stays part of the library's tree and must not be
                // freed here.
                if (!convert(plist_array_get_item(node, i), item, depth + 1)) return false;
                out.push(std::move(item));
            }
            return true;
        }
        case PLIST_DICT: {
            out = Value::dictionary();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (!it) return false;
            bool ok = true;
            for (;;) {
                char* key = nullptr;
                plist_t val = nullptr;
                plist_dict_next_item(node, it, &key, &val);
                // A null value marks the end of the dictionary, not an entry.
                if (!val) {
                    std::free(key);
                    break;
                }
                Value item;
                // A failure just clears ok, so that the key and the iterator are still freed
                // before the function returns.
                if (!convert(val, item, depth + 1)) ok = false;
                else out.set(key ? key : "", std::move(item));
                std::free(key);
                if (!ok) break;
            }
            std::free(it);
            return ok;
        }
        default: return false;
    }
}

plist_t toPlist(const Value& v) {
    switch (v.type()) {
        // Property lists have no null, so one is written as an empty string and reads back as a
        // String, not as Null.
        case Value::Type::Null: return plist_new_string("");
        case Value::Type::Bool: return plist_new_bool(v.asBool() ? 1 : 0);
        // -1 is passed as 2^64 - 1, the same bits that the cast in convert reads as -1.
        case Value::Type::Int: return plist_new_uint(static_cast<uint64_t>(v.asInt()));
        case Value::Type::Real: return plist_new_real(v.asReal());
        case Value::Type::String: return plist_new_string(v.asString().c_str());
        case Value::Type::Array: {
            plist_t a = plist_new_array();
            // The array takes over the new node, so freeing the root later frees the whole tree.
            for (const auto& item : v.items()) plist_array_append_item(a, toPlist(item));
            return a;
        }
        case Value::Type::Dictionary: {
            plist_t d = plist_new_dict();
            for (size_t i = 0; i < v.size(); ++i) plist_dict_set_item(d, v.keys()[i].c_str(), toPlist(v.items()[i]));
            return d;
        }
    }
    return plist_new_string("");
}

}  // namespace

std::optional<Value> PropertyList::parse(const std::string& data, const std::string& name) {
    if (data.empty()) {
        log("property list %s: empty", name.c_str());
        return std::nullopt;
    }
    // The library takes a 32-bit length, and the cast below would cut a larger size.
    if (data.size() > std::numeric_limits<uint32_t>::max()) {
        log("property list %s: too large", name.c_str());
        return std::nullopt;
    }
    // The library reads (and frees) nested containers by recursion: a binary
    // file nested too deep is refused before it gets there.
    if (std::string why = binaryPlistNestingProblem(data, kMaxDepth); !why.empty()) {
        log("property list %s: malformed (%s)", name.c_str(), why.c_str());
        return std::nullopt;
    }
    PlistHolder root;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root.node);
    // The node stays null when nothing could be read, so the pointer decides success and the
    // call's return value is not needed.
    if (!root.node) {
        log("property list %s: malformed (neither XML nor binary form could be read)", name.c_str());
        return std::nullopt;
    }
    Value out;
    if (!convert(root.node, out, 0)) {
        log("property list %s: malformed (unsupported or too deeply nested value)", name.c_str());
        return std::nullopt;
    }
    return out;
}

std::optional<Value> PropertyList::parse(const std::vector<uint8_t>& data, const std::string& name) {
    return parse(std::string(data.begin(), data.end()), name);
}

std::optional<Value> PropertyList::readFile(const std::string& path) {
    auto data = FileUtils::instance().stringFromFile(path);
    // Only a missing result is reported here; a present but empty string goes on to parse, which
    // logs it as empty.
    if (!data) {
        log("property list %s: file not found", path.c_str());
        return std::nullopt;
    }
    return parse(*data, path);
}

std::optional<Value> PropertyList::readDictionary(const std::string& path) {
    auto v = readFile(path);
    // A failed read is already logged, so the empty result passes through without a second line.
    if (v && !v->isDictionary()) {
        log("property list %s: the root is not a dictionary", path.c_str());
        return std::nullopt;
    }
    return v;
}

std::string PropertyList::toXml(const Value& root) {
    PlistHolder p;
    p.node = toPlist(root);
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(p.node, &xml, &len);
    // Copied by length before the library's buffer is freed; without a buffer the result is an
    // empty string.
    std::string out(xml ? xml : "", xml ? len : 0);
    if (xml) plist_to_xml_free(xml);
    return out;
}

std::vector<uint8_t> PropertyList::toBinary(const Value& root) {
    PlistHolder p;
    p.node = toPlist(root);
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(p.node, &bin, &len);
    std::vector<uint8_t> out;
    // The bytes are copied before the buffer goes back to the library, and no buffer gives an
    // empty vector.
    if (bin) out.assign(bin, bin + len);
    if (bin) plist_to_bin_free(bin);
    return out;
}

}  // namespace engine
