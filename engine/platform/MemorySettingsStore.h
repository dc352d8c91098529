/*
 * Implements the SettingsStore interface over one map, with each key holding a single variant
 * whose active alternative is the value's type. The getters share read() and leave the map
 * unchanged, while the setters replace an entry whatever type it held before.
 */
#pragma once
// The headless settings store: values live in memory for the life of the object.
#include <map>
#include <string>
#include <variant>

#include "engine/platform/SettingsStore.h"

namespace engine {

class MemorySettingsStore : public SettingsStore {
public:
    static Ptr<MemorySettingsStore> create();

    bool getBool(const std::string& key, bool defaultValue = false) const override;
    int getInt(const std::string& key, int defaultValue = 0) const override;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const override;

    bool setBool(const std::string& key, bool value) override;
    bool setInt(const std::string& key, int value) override;
    bool setString(const std::string& key, const std::string& value) override;

    bool hasKey(const std::string& key) const override;
    void remove(const std::string& key) override;

    size_t size() const { return values_.size(); }

private:
    // The variant index follows SettingsStore::Type.
    using Value = std::variant<bool, int, std::string>;
    // Defined in the .cpp, so it can be instantiated only there; wanted must name the same type as
    // T, since it is used just for the log line.
    template <class T>
    T read(const std::string& key, Type wanted, const T& defaultValue) const;

    std::map<std::string, Value> values_;
};

}  // namespace engine
