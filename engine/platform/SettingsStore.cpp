/*
 * Supplies the type names and the mismatch message shared by the stores; SqliteSettingsStore also
 * writes these names to disk, so renaming one makes existing values unreadable.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/base/Log.h"

namespace engine {

const char* SettingsStore::typeName(Type t) {
    switch (t) {
        case Type::Bool: return "bool";
        case Type::Int: return "int";
        case Type::String: return "string";
    }
    return "?";
}

void SettingsStore::logTypeMismatch(const std::string& key, Type stored, Type wanted) {
    log("settings: key \"%s\" is stored as %s, read as %s; using the default", key.c_str(), typeName(stored),
        typeName(wanted));
}

}  // namespace engine
