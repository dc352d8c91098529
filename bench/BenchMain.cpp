// quiz_bench: runs the benchmarks (Google Benchmark's own options work), then
// prints one table of the figures that matter, each beside its goal, with
// every ratio taken from numbers measured in this same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/harness/GameScreens.h"

namespace {

// Runs the benchmarks through a console reporter that also keeps one result per benchmark name,
// then turns those results into the closing table. Control runs one way: the options are parsed,
// the runs fill the reporter's map, and only then are results looked up by name, judged against
// their goals and printed. The names are the link between the two halves, so a benchmark renamed
// where it is registered is no longer found here, and its row reads "not run" or is left out. An
// absent counter reads as -1, which keeps it apart from a measured 0.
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
            // Failed runs and the aggregates (mean, median, deviation) are not kept, so a
            // benchmark that ended in an error looks to the table as if it had not run.
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();
            for (const char* suffix : {"/iterations:", "/manual_time"})  // "x/iterations:5/manual_time"
                if (size_t cut = name.find(suffix); cut != std::string::npos) name.resize(cut);
            // With --benchmark_repetitions the fastest repetition stands: on a
            // shared machine the slower ones measure the neighbours.
            const bool seen = results.count(name) != 0;
            // This creates the entry when it is absent, which is why `seen` is taken first: a new
            // entry has time 0, and without the flag no run could beat it.
            Result& out = results[name];
            const double time = r.GetAdjustedRealTime();
            if (seen && time >= out.time) continue;
            out.time = time;
            out.unit = benchmark::GetTimeUnitString(r.time_unit);
            // The counters are replaced together with the time, so a row's figures come from the
            // same repetition.
            for (const auto& [name, c] : r.counters) out.counters[name] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Result> results;
};

class Table {
public:
    // Only a reference is kept: the map must outlive the table. In main it belongs to the
    // reporter, which lives until the end.
    explicit Table(const std::map<std::string, Result>& r) : results_(r) {}

    // Null means that no successful run of that name was kept, for instance because a filter left
    // it out.
    const Result* find(const std::string& name) const {
        auto it = results_.find(name);
        return it == results_.end() ? nullptr : &it->second;
    }
    // `met` decides the last column alone. Figures without a goal pass "-" as the goal and true
    // here, so they show "yes".
    void row(const std::string& figure, const std::string& goal, const std::string& value, bool met) {
        rows_.push_back({figure, goal, value, met ? "yes" : "NO"});
    }
    // A figure whose goal is checked elsewhere (instruction counts: tools/bench_instructions.sh).
    void note(const std::string& figure, const std::string& goal, const std::string& value) {
        rows_.push_back({figure, goal, value, "-"});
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

// No counter read here is negative when measured, so -1 can stand for "absent": it fails both the
// `== 0` and the `>=` goals.
double value(const Result& r, const std::string& counter) {
    auto it = r.counters.find(counter);
    return it == r.counters.end() ? -1 : it->second;
}

// Every argument becomes a double, so `fmt` may hold only floating-point conversions, for whole
// numbers too ("%.0f", not "%d"). Text beyond 127 characters is cut off.
template <class... Numbers>
std::string format(const char* fmt, Numbers... numbers) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, fmt, static_cast<double>(numbers)...);
    return buffer;
}

void summarise(const std::map<std::string, Result>& results) {
    Table t(results);
    // Cold build, warm build and bare parse come from one round (bench/ScreenBuildBench.cpp).
    const auto screenRow = [&t](const std::string& benchmark, const std::string& figure, const std::string& goal,
                                bool instructions) {
        const Result* r = t.find(benchmark);
        const double cold = r ? value(*r, "cold_us") : -1, parse = r ? value(*r, "parse_us") : -1;
        // Catches an absent benchmark, an absent counter (-1) and a zero parse time, which the
        // ratio below would divide by.
        if (cold <= 0 || parse <= 0) {
            t.missing(figure, goal);
            return;
        }
        // With 900 us cold, 150 us parse and 300 us warm this reads "6.0x (900 us / 150.0 us; warm
        // 300 us)".
        const std::string measured =
            format("%.1fx (%.0f us / %.1f us; warm %.0f us)", cold / parse, cold, parse, value(*r, "warm_us"));
        // These goals are set in instructions, which a ratio of times cannot confirm or refute, so
        // the row is not marked as met or missed.
        if (instructions)
            t.note(figure, goal, measured);
        else
            t.row(figure, goal, measured, true);
    };
    for (const harness::Screen& s : harness::screens())
        screenRow("BM_ScreenRound/" + std::string(s.name), std::string(s.name) + " screen build (cold) / bare parse",
                  "-", false);
    // The part after the slash is the screen's name as ScreenBuildBench.cpp registers it; the two
    // must stay the same.
    screenRow("BM_HostScreenRound/play", "play build (cold, substitute host) / bare parse", "<= 10x instr.", true);
    screenRow("BM_HostScreenRound/store", "store build (cold, substitute host) / bare parse", "<= 8x instr.", true);
    screenRow("BM_HostScreenRound/report", "report build (cold, substitute host) / bare parse", "<= 8x instr.", true);
    for (const char* screen : {"play", "home", "levels"}) {
        const std::string figure = std::string("heap allocations per steady frame: ") + screen;
        const Result* r = t.find(std::string("BM_SteadyFrame_") + screen);
        if (!r) {
            t.missing(figure, "0");
            continue;
        }
        const double mean = r->counters.count("allocs") ? r->counters.at("allocs") : -1;
        const double most = r->counters.count("allocs_max") ? r->counters.at("allocs_max") : -1;
        // The largest count decides, not the mean: one allocation in 1000 frames prints as "0.00
        // mean" but still misses the goal.
        t.row(figure, "0", format("%.2f mean, %.0f max (%.1f us a frame)", mean, most, r->time), most == 0);
    }
    if (const Result* r = t.find("BM_GlSteadyFrame_play")) {
        const double most = r->counters.count("allocs_max") ? r->counters.at("allocs_max") : -1;
        t.row("heap allocations per steady frame: GL play screen, ours", "0",
              format("%.2f mean, %.0f max", value(*r, "allocs"), most), most == 0);
        t.row("  ... the GL driver's (llvmpipe, malloc)", "-",
              format("%.1f mean, %.0f max", value(*r, "driver_allocs"), value(*r, "driver_allocs_max")), true);
        // The benchmark reports microseconds, hence the division: 12500 us prints as 12.50 ms. The
        // limit is one frame at 60 frames a second.
        t.row("GL frame time, play screen, llvmpipe 960x640", "< 16.7 ms", format("%.2f ms", r->time / 1000.0),
              r->time / 1000.0 < 16.7);
    } else {
        t.missing("GL play screen frame", "0 allocs");
    }
    // 2048 x 2048 pixels of 4 bytes are 16 MiB, so the goal leaves 1 MiB for everything besides
    // one copy; a second copy would miss it.
    if (const Result* r = t.find("BM_GlAtlasMemory2048"))
        t.row("resident memory per uploaded 2048x2048 atlas (GL)", "<= 17 MiB",
              format("%.1f MiB (one RGBA copy: 16 MiB)", r->counters.at("MiB")), r->counters.at("MiB") <= 17.0);
    else
        t.missing("resident memory per uploaded 2048x2048 atlas (GL)", "<= 17 MiB");
    // This row and the next two have no "not run" form: they are simply left out when their
    // benchmark did not run.
    if (const Result* r = t.find("BM_StartUpToFirstFrame"))
        t.row("start-up to first frame (headless)", "-", format("%.2f ms", r->time), true);
    if (const Result* r = t.find("BM_FirstPlayFrame"))
        t.row("first play-screen frame (atlases decoded ahead)", "< 16.7 ms", format("%.2f ms", r->time),
              r->time < 16.7);
    if (const Result* r = t.find("BM_AtlasDecode2048"))
        t.row("decoding one 2048x2048 atlas (PNG)", "-", format("%.1f ms", r->time), true);
    if (const Result* r = t.find("BM_WholeGamePlayedToTheEnd")) {
        const double speedup = value(*r, "speedup");
        // The ratio uses the clock read around the play itself, while `r->time` covers the whole
        // iteration with its set-up and tear-down. Dividing the two printed numbers therefore
        // gives a little less than the printed ratio.
        t.row("sample game to its end screen: game time / real time", ">= 5000x",
              format("%.0fx (%.0f s of game in %.0f ms)", speedup, value(*r, "game_s"), r->time), speedup >= 5000);
        t.row("  ... game time / frame-loop CPU time (no waits)", "-",
              format("%.0fx (%.1f ms waited for the loader thread)", value(*r, "main_speedup"), value(*r, "wait_ms")),
              true);
        t.row("  ... answers per second of real time", "-",
              format("%.0f (%.0f answers, %.0f by the bench)", value(*r, "answers_per_s"), value(*r, "answered"),
                     value(*r, "answered_by_bench")),
              true);
        // Pictures are meant to decode on the loader thread, so a single decode counted in a frame
        // step misses the goal.
        t.row("pictures decoded on the frame-loop thread in the game", "0",
              format("%.0f (counted, all frame steps)", value(*r, "frame_decodes")), value(*r, "frame_decodes") == 0);
    } else {
        t.missing("sample game to its end screen", ">= 5000x");
    }
    // What a phone downloads: the ARM64 core library, stripped (`./quiz arm64` makes it; `./quiz bench`
    // names it in QUIZ_ARM64_LIBRARY), and the asset folder.
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        uintmax_t assets = 0;
        for (const auto& e : fs::recursive_directory_iterator(QUIZ_ASSET_DIR, ec))
            if (e.is_regular_file(ec)) assets += e.file_size(ec);
        const char* library = std::getenv("QUIZ_ARM64_LIBRARY");
        // An unset or empty variable gives 0. A file that cannot be read gives the largest
        // uintmax_t and sets `ec`, so the test below needs both `core > 0` and `!ec`.
        const uintmax_t core = library && *library ? fs::file_size(library, ec) : 0;
        // Decimal megabytes, to match the limit of 10 * 1000 * 1000 bytes: a 4,200,000 byte
        // library with 3,100,000 bytes of assets prints as 7.30 MB.
        const double mb = 1e6;
        if (core > 0 && !ec)
            t.row("arm64 libquizcore.so (stripped) + assets/", "< 10 MB",
                  format("%.2f MB (library %.2f MB, assets %.2f MB)", (core + assets) / mb, core / mb, assets / mb),
                  core + assets < 10 * 1000 * 1000);
        else
            t.missing("arm64 libquizcore.so (stripped) + assets/ (./quiz arm64 first)", "< 10 MB");
    }
    t.print();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the options it knows from argv, so whatever is left is a mistake and
    // ends the program before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    summarise(reporter.results);
    return 0;
}
