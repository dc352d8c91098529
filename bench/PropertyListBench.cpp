// Reading the largest atlas of the game (the keyboard, 800-odd lines) in
// each form, as the sprite-frame cache does when a screen loads it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/PropertyList.h"

namespace {

// Times the parsing of one and the same atlas as XML text and as a binary property list. The file
// is read once, before the timed loop, so disk access stays out of both figures. The binary form
// is made in memory from the parsed XML, so both loops read the same content.
std::string atlasXml() {
    std::ifstream in(QUIZ_ASSET_DIR "/app assets/images/playScreen/keyboard.plist", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_PropertyListReadXml(benchmark::State& state) {
    const std::string xml = atlasXml();
    for (auto _ : state) benchmark::DoNotOptimize(engine::PropertyList::parse(xml, "keyboard.plist"));
    // Bytes per second are reckoned on each form's own size, so compare the two forms by time, not
    // by throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PropertyListReadXml)->Unit(benchmark::kMicrosecond);

void BM_PropertyListReadBinary(benchmark::State& state) {
    auto tree = engine::PropertyList::parse(atlasXml(), "keyboard.plist");
    // toBinary needs a tree to work on, so a failed parse ends the benchmark here with an error.
    if (!tree) {
        state.SkipWithError("the atlas cannot be read");
        return;
    }
    const std::vector<uint8_t> bin = engine::PropertyList::toBinary(*tree);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PropertyList::parse(bin, "keyboard.bplist"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bin.size()));
}
BENCHMARK(BM_PropertyListReadBinary)->Unit(benchmark::kMicrosecond);

}  // namespace
