// quiz_bench: runs the benchmarks (Google Benchmark's own options work), then
// prints one table of the figures that matter, each beside its goal, with
// every ratio taken from numbers measured in this same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/harness/GameScreens.h"

namespace {

struct Result {
    double time = 0;  // per iteration, in the benchmark's own unit
    std::string unit;
    std::map<std::string, double> counters;
};

// Keeps every result while the console shows them as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();
            if (size_t cut = name.find("/iterations:"); cut != std::string::npos) name.resize(cut);
            // With --benchmark_repetitions the fastest repetition stands: on a
            // shared machine the slower ones measure the neighbours.
            const bool seen = results.count(name) != 0;
            Result& out = results[name];
            const double time = r.GetAdjustedRealTime();
            if (seen && time >= out.time) continue;
            out.time = time;
            out.unit = benchmark::GetTimeUnitString(r.time_unit);
            for (const auto& [name, c] : r.counters) out.counters[name] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Result> results;
};

class Table {
public:
    explicit Table(const std::map<std::string, Result>& r) : results_(r) {}

    const Result* find(const std::string& name) const {
        auto it = results_.find(name);
        return it == results_.end() ? nullptr : &it->second;
    }
    void row(const std::string& figure, const std::string& goal, const std::string& value, bool met) {
        rows_.push_back({figure, goal, value, met ? "yes" : "NO"});
    }
    void missing(const std::string& figure, const std::string& goal) { rows_.push_back({figure, goal, "not run", "-"}); }
    void print() const {
        std::printf("\n%-58s %-14s %-34s %s\n", "figure", "goal", "measured", "met");
        std::printf("%s\n", std::string(114, '-').c_str());
        for (const auto& r : rows_) std::printf("%-58s %-14s %-34s %s\n", r[0].c_str(), r[1].c_str(), r[2].c_str(), r[3].c_str());
    }

private:
    const std::map<std::string, Result>& results_;
    std::vector<std::array<std::string, 4>> rows_;
};

double value(const Result& r, const std::string& counter) {
    auto it = r.counters.find(counter);
    return it == r.counters.end() ? -1 : it->second;
}

template <class... Numbers>
std::string format(const char* fmt, Numbers... numbers) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, fmt, static_cast<double>(numbers)...);
    return buffer;
}

// Bytes of every regular file under `dir`.
uintmax_t folderBytes(const std::string& dir) {
    std::error_code ec;
    uintmax_t total = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

void summarise(const std::map<std::string, Result>& results) {
    Table t(results);
    for (const harness::Screen& s : harness::screens()) {
        const std::string name = s.name;
        const std::string figure = name + " screen build (cold) / bare parse";
        const Result* cold = t.find("BM_ScreenBuildCold/" + name);
        const Result* parse = t.find("BM_ScreenParse/" + name);
        const Result* warm = t.find("BM_ScreenBuildWarm/" + name);
        if (!cold || !parse || parse->time <= 0) {
            t.missing(figure, "<= 3x");
            continue;
        }
        const double ratio = cold->time / parse->time;
        t.row(figure, "<= 3x",
              format("%.1fx (%.0f us / %.1f us", ratio, cold->time, parse->time) +
                  (warm ? format("; warm %.0f us)", warm->time) : std::string(")")),
              ratio <= 3.0);
    }
    for (const char* screen : {"play", "home", "levels"}) {
        const std::string figure = std::string("heap allocations per steady frame: ") + screen;
        const Result* r = t.find(std::string("BM_SteadyFrame_") + screen);
        if (!r) {
            t.missing(figure, "0");
            continue;
        }
        const double mean = r->counters.count("allocs") ? r->counters.at("allocs") : -1;
        const double most = r->counters.count("allocs_max") ? r->counters.at("allocs_max") : -1;
        t.row(figure, "0", format("%.2f mean, %.0f max (%.1f us a frame)", mean, most, r->time), most == 0);
    }
    if (const Result* r = t.find("BM_GlSteadyFrame_play")) {
        const double most = r->counters.count("allocs_max") ? r->counters.at("allocs_max") : -1;
        t.row("heap allocations per steady frame: GL play screen", "0",
              format("%.2f mean, %.0f max", value(*r, "allocs"), most), most == 0);
        t.row("GL frame time, play screen, llvmpipe 960x640", "< 16.7 ms", format("%.2f ms", r->time / 1000.0),
              r->time / 1000.0 < 16.7);
    } else {
        t.missing("GL play screen frame", "0 allocs");
    }
    if (const Result* r = t.find("BM_GlAtlasMemory2048"))
        t.row("resident memory per uploaded 2048x2048 atlas (GL)", "<= 17 MiB",
              format("%.1f MiB (one RGBA copy: 16 MiB)", r->counters.at("MiB")), r->counters.at("MiB") <= 17.0);
    else
        t.missing("resident memory per uploaded 2048x2048 atlas (GL)", "<= 17 MiB");
    if (const Result* r = t.find("BM_StartUpToFirstFrame"))
        t.row("start-up to first frame (headless)", "-", format("%.2f ms", r->time), true);
    if (const Result* r = t.find("BM_FirstPlayFrame"))
        t.row("first play-screen frame (atlases decoded ahead)", "< 16.7 ms", format("%.2f ms", r->time),
              r->time < 16.7);
    if (const Result* r = t.find("BM_AtlasDecode2048"))
        t.row("decoding one 2048x2048 atlas (PNG)", "-", format("%.1f ms", r->time), true);
    if (const Result* r = t.find("BM_WholeGameAutoPlayed")) {
        const double speedup = r->counters.count("speedup") ? r->counters.at("speedup") : 0;
        t.row("sample game auto-played: game time / real time", ">= 5000x",
              format("%.0fx (%.0f s, %.0f answers, in %.0f ms)", speedup, value(*r, "game_s"), value(*r, "answered"),
                     r->time),
              speedup >= 5000);
    }
    // What a player downloads besides the native library (a casual game's goal: under 10 MB with it).
    const double assetsMb = static_cast<double>(folderBytes(QUIZ_ASSET_DIR)) / 1e6;
    t.row("assets/ on disk (the download's data)", "< 10 MB w/ lib", format("%.2f MB", assetsMb), assetsMb < 10.0);
    t.print();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    summarise(reporter.results);
    return 0;
}
