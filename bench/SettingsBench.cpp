// One settings write, as the hearts counter makes every second: the memory
// store of the tests and the SQLite file of the desktop program (one
// transaction per write).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"

namespace {

const std::string kKeys[] = {"counters_1000", "counters_3000", "counters_4000", "mainTimer"};

void writeLoop(benchmark::State& state, engine::SettingsStore& store) {
    int value = 0;
    for (auto _ : state) {
        ++value;
        benchmark::DoNotOptimize(store.setInt(kKeys[value % 4], value));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SettingsWriteMemory(benchmark::State& state) {
    harness::Harness h;
    engine::Ptr<engine::MemorySettingsStore> store = engine::MemorySettingsStore::create();
    writeLoop(state, *store);
}
BENCHMARK(BM_SettingsWriteMemory);

void BM_SettingsWriteSqlite(benchmark::State& state) {
    harness::TempAssets folder;
    harness::Harness h;
    engine::Ptr<engine::SqliteSettingsStore> store = engine::SqliteSettingsStore::open(folder.path("settings.db"));
    if (!store) {
        state.SkipWithError("cannot open the settings database");
        return;
    }
    writeLoop(state, *store);
}
BENCHMARK(BM_SettingsWriteSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
