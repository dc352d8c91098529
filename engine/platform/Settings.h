#pragma once
// The process-wide current settings store the game reads and writes through.
// An in-memory store until the program installs another (the desktop program
// opens a SqliteSettingsStore in the writable folder).
#include "engine/platform/SettingsStore.h"

namespace engine {

class Settings {
public:
    // The current store. Do not keep the reference across setStore().
    static SettingsStore& instance();
    static Ptr<SettingsStore> store();
    // Installs a store; null installs a fresh, empty memory store.
    static void setStore(Ptr<SettingsStore> store);
};

}  // namespace engine
