#pragma once
// A small value tree for data files (property lists, scene data): null, bool,
// integer, real, string, array or dictionary. Dictionaries keep their keys in
// the order they were read or set. Accessors are lenient: asking a value for
// a kind it is not gives a sensible conversion or the empty/zero value, so a
// reader checks type() only where it cares.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Value {
public:
    enum class Type { Null, Bool, Int, Real, String, Array, Dictionary };

    Value() = default;
    Value(bool b) : type_(Type::Bool), bool_(b) {}
    Value(int i) : type_(Type::Int), int_(i) {}
    Value(int64_t i) : type_(Type::Int), int_(i) {}
    Value(double d) : type_(Type::Real), real_(d) {}
    Value(const char* s) : type_(Type::String), string_(s ? s : "") {}
    Value(std::string s) : type_(Type::String), string_(std::move(s)) {}
    static Value array() { Value v; v.type_ = Type::Array; return v; }
    static Value dictionary() { Value v; v.type_ = Type::Dictionary; return v; }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Real; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // Numbers and bools convert into each other; strings are parsed ("true",
    // "1", "2.5"); anything else gives false / 0.
    bool asBool() const;
    int64_t asInt() const;
    double asReal() const;
    float asFloat() const { return static_cast<float>(asReal()); }
    // Strings as they are; numbers and bools formatted; others "".
    std::string asString() const;

    // --- arrays and dictionaries ---
    // Elements of an array, or the values of a dictionary in key order.
    size_t size() const { return items_.size(); }
    const std::vector<Value>& items() const { return items_; }
    const Value& at(size_t i) const;  // null value when out of range
    void push(Value v);               // arrays only

    // Keys of a dictionary, parallel to items().
    const std::vector<std::string>& keys() const { return keys_; }
    // The value under `key`, or nullptr (also when this is no dictionary).
    const Value* find(const std::string& key) const;
    Value* find(const std::string& key);
    // The value under `key`, or a null value.
    const Value& operator[](const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    // Sets or replaces; a new key goes last. Dictionaries only.
    void set(const std::string& key, Value v);
    bool erase(const std::string& key);

    bool operator==(const Value& o) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double real_ = 0;
    std::string string_;
    std::vector<Value> items_;       // array elements / dictionary values
    std::vector<std::string> keys_;  // dictionary keys
};

}  // namespace engine
