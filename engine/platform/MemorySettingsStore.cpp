/*
 * Keeps settings in a map whose variant values carry their own type. The three getters go through
 * read(), which compares the type asked for with the type held, and the setters overwrite the
 * entry, so the last write decides both value and type. A write here has no way to report failure
 * and returns true.
 */
#include "engine/platform/MemorySettingsStore.h"

namespace engine {

Ptr<MemorySettingsStore> MemorySettingsStore::create() { return make<MemorySettingsStore>(); }

// Gives the stored value only when the variant holds exactly T. After setInt("n", 3), getBool("n",
// true) finds index 1, which is Type::Int, logs "stored as int, read as bool" and returns true,
// the caller's default. A missing key gives the default without a log line.
template <class T>
T MemorySettingsStore::read(const std::string& key, Type wanted, const T& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    logTypeMismatch(key, static_cast<Type>(it->second.index()), wanted);
    return defaultValue;
}

bool MemorySettingsStore::getBool(const std::string& key, bool defaultValue) const {
    return read<bool>(key, Type::Bool, defaultValue);
}

int MemorySettingsStore::getInt(const std::string& key, int defaultValue) const {
    return read<int>(key, Type::Int, defaultValue);
}

std::string MemorySettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    return read<std::string>(key, Type::String, defaultValue);
}

bool MemorySettingsStore::setBool(const std::string& key, bool value) {
    values_[key] = value;
    return true;
}

bool MemorySettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    return true;
}

bool MemorySettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    return true;
}

bool MemorySettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void MemorySettingsStore::remove(const std::string& key) { values_.erase(key); }

}  // namespace engine
