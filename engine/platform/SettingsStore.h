#pragma once
// A persistent key-value store of bools, ints and strings. Every key holds one
// value of one type; reading it as another type yields the caller's default
// (and a log line), never a conversion. Setting a key replaces its value and
// its type.
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class SettingsStore : public Ref {
public:
    enum class Type { Bool, Int, String };

    virtual bool getBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual int getInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = "") const = 0;

    // True when the value is stored; a failed write is logged and leaves the old value.
    virtual bool setBool(const std::string& key, bool value) = 0;
    virtual bool setInt(const std::string& key, int value) = 0;
    virtual bool setString(const std::string& key, const std::string& value) = 0;

    virtual bool hasKey(const std::string& key) const = 0;
    virtual void remove(const std::string& key) = 0;

    // Writes are durable when the setter returns; kept for callers that flush.
    virtual void flush() {}

    static const char* typeName(Type t);

protected:
    // The one log line for a read of the wrong type.
    static void logTypeMismatch(const std::string& key, Type stored, Type wanted);
};

}  // namespace engine
