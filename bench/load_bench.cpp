// Loading the save of the world at each age (a fresh game, 240 months of real play and the oldest reign; the goal
// is 1 s at both aged worlds), against decompressing and
// parsing the same files plainly: the counter "ratio" is load time / plain time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "persistence/load.h"
#include "persistence/save_set.h"
#include "platform/compress.h"
#include "platform/json.h"
#include "world/world_reset.h"
#include "aged_world.h"
#include "iterations.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Decompresses and parses every compressed file of the current set, each item text parsed as JSON too.
size_t plain_read(const platform::file_store& files) {
    size_t items = 0;
    auto read = [&](const std::string& name, bool strings, bool wrapped) {
        const std::string text = save_set::read_compressed_text(files, name);
        const std::string inner = wrapped ? text : save_set::itemlist_inner(text);
        // Held to no count of values: a long reign's log holds more than any one outside text may.
        platform::json_limits limits;
        limits.values = SIZE_MAX;
        const platform::json doc = platform::parse_json(wrapped ? inner : (strings ? "{\"re\":[" + inner + "]}"
                                                                                   : "[" + inner + "]"),
                                                        name, limits);
        const platform::json& list = strings ? doc.at("re") : doc;
        for (const auto& item : list) {
            if (strings) benchmark::DoNotOptimize(platform::parse_json(item.get_ref<const std::string&>(), name));
            ++items;
        }
    };
    read("/persons_face1.sa", true, false);
    for (int k = 0; files.exists(save_set::numbered_file(save_set::dead_family, k, ".sa")); ++k)
        read(save_set::numbered_file(save_set::dead_family, k, ".sa"), true, false);
    read("/persons_value1.sa", true, true);
    for (int k = 0; files.exists(save_set::numbered_file(save_set::log_family, k, ".sa")); ++k)
        read(save_set::numbered_file(save_set::log_family, k, ".sa"), false, false);
    return items;
}

void load_world(benchmark::State& state) {
    bench::aged_world::of_age(static_cast<int>(state.range(0)));  // its save is the set loaded here
    const platform::file_store& files = platform::data_files();
    double load_s = 0, plain_s = 0;
    for (auto _ : state) {
        dns::reset_world();
        const auto t0 = std::chrono::steady_clock::now();
        save_load::loader attempt(0);
        while (attempt.step()) {
        }
        load_s += seconds_since(t0);
        if (!attempt.succeeded()) state.SkipWithError(attempt.failure().c_str());
        state.PauseTiming();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plain_read(files));
        plain_s += seconds_since(t1);
        state.ResumeTiming();
    }
    state.counters["load_ms"] = benchmark::Counter(load_s * 1000 / static_cast<double>(state.iterations()));
    state.counters["plain_ms"] = benchmark::Counter(plain_s * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(plain_s > 0 ? load_s / plain_s : 0);
}
BENCHMARK(load_world)
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int months : bench::bench_ages()) b->Arg(months);
    })
    ->Apply(bench::iterations<3>);

}  // namespace
