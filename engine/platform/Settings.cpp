/*
 * Holds the current store in a function-level static, created on first use and never destroyed.
 */
#include "engine/platform/Settings.h"

#include "engine/platform/MemorySettingsStore.h"

namespace engine {

namespace {
Ptr<SettingsStore>& current() {
    static Ptr<SettingsStore>* store = new Ptr<SettingsStore>(MemorySettingsStore::create());
    return *store;
}
}  // namespace

SettingsStore& Settings::instance() { return *current(); }

Ptr<SettingsStore> Settings::store() { return current(); }

void Settings::setStore(Ptr<SettingsStore> store) {
    // Replacing null here keeps current() non-null, which instance() relies on when it
    // dereferences.
    if (!store) store = MemorySettingsStore::create();
    current() = std::move(store);
}

}  // namespace engine
