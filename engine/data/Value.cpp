/*
 * Implements the lenient conversions, lookups and edits of a Value. The conversions switch on
 * type_ and read the field which that type fills. A dictionary is two parallel vectors, so
 * whatever adds or removes an entry must change keys_ and items_ at the same position. Reads by
 * index or by operator[] that miss return the shared kNull, which lets lookups be chained without
 * checks.
 */
#include "engine/data/Value.h"

#include <cstdlib>
#include <cstdio>

namespace engine {

namespace {
const Value kNull;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Int: return int_ != 0;
        case Type::Real: return real_ != 0;
        // Other text is true when it begins with a nonzero number: "2.5" is true, "0" and "no" are
        // false.
        case Type::String: return string_ == "true" || string_ == "YES" || string_ == "yes" || asReal() != 0;
        default: return false;
    }
}

int64_t Value::asInt() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Int: return int_;
        case Type::Real: return static_cast<int64_t>(real_);
        // Parsing stops at the first character that does not fit: "2.5" gives 2, and "true" gives
        // 0 although asBool accepts it.
        case Type::String: return std::strtoll(string_.c_str(), nullptr, 10);
        default: return 0;
    }
}

double Value::asReal() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Int: return static_cast<double>(int_);
        case Type::Real: return real_;
        case Type::String: return std::strtod(string_.c_str(), nullptr);
        default: return 0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Int: return std::to_string(int_);
        case Type::Real: {
            char buf[32];
            // %g keeps six significant digits, so 1234567.0 becomes 1.23457e+06.
            std::snprintf(buf, sizeof buf, "%g", real_);
            return buf;
        }
        case Type::String: return string_;
        default: return "";
    }
}

const Value& Value::at(size_t i) const { return i < items_.size() ? items_[i] : kNull; }

void Value::push(Value v) {
    if (type_ == Type::Array) items_.push_back(std::move(v));
}

const Value* Value::find(const std::string& key) const {
    if (type_ != Type::Dictionary) return nullptr;
    // A linear scan whose index serves both vectors. The returned pointer is good only until an
    // entry is added or erased.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

Value* Value::find(const std::string& key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->find(key));
}

const Value& Value::operator[](const std::string& key) const {
    const Value* v = find(key);
    return v ? *v : kNull;
}

void Value::set(const std::string& key, Value v) {
    if (type_ != Type::Dictionary) return;
    if (Value* existing = find(key)) {
        *existing = std::move(v);
        return;
    }
    keys_.push_back(key);
    items_.push_back(std::move(v));
}

bool Value::erase(const std::string& key) {
    // Needs no type test: set fills keys_ for dictionaries alone, so for other kinds the loop does
    // not run.
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] != key) continue;
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place, so Value(1) and Value(1.0) are unequal.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return bool_ == o.bool_;
        case Type::Int: return int_ == o.int_;
        case Type::Real: return real_ == o.real_;
        case Type::String: return string_ == o.string_;
        case Type::Array: return items_ == o.items_;
        // Key order counts: the same pairs set in another order compare unequal.
        case Type::Dictionary: return keys_ == o.keys_ && items_ == o.items_;
    }
    return false;
}

}  // namespace engine
