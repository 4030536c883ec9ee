// A month's save of a large world (1,500 living, 30,000 dead), against compressing the same bytes with plain
// zlib at level 9: the counter "ratio" is save time / zlib time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "persistence/save_set.h"
#include "platform/compress.h"
#include "iterations.h"
#include "save_bench_world.h"

namespace {

constexpr int living = 1500;
constexpr int dead = 30000;

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The texts the last save compressed: the living persons, and the numbered and face files it rewrote.
std::vector<std::string> texts_written(const platform::file_store& files) {
    std::vector<std::string> names{"/persons_value1.sa", "/persons_face1.sa"};
    for (const auto& family : {save_set::dead_family, save_set::log_family}) {
        int last = -1;
        while (files.exists(save_set::numbered_file(family, last + 1, ".sa"))) ++last;
        if (last >= 0) names.push_back(save_set::numbered_file(family, last, ".sa"));
    }
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(save_set::read_compressed_text(files, n));
    return out;
}

void month_save(benchmark::State& state) {
    auto files = save_bench::install_folder();
    save_bench::build_world(living, dead);
    double save_s = 0, zlib_s = 0;
    int month = 0;
    for (auto _ : state) {
        state.PauseTiming();
        save_bench::live_a_month(living, dead, ++month);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        root::savegame1("addday1", "");
        save_s += seconds_since(t0);
        state.PauseTiming();
        const auto texts = texts_written(*files);
        const auto t1 = std::chrono::steady_clock::now();
        for (const auto& t : texts) benchmark::DoNotOptimize(platform::compress(platform::as_bytes(t), 9));
        zlib_s += seconds_since(t1);
        state.ResumeTiming();
    }
    state.counters["save_ms"] = benchmark::Counter(save_s * 1000 / static_cast<double>(state.iterations()));
    state.counters["zlib_ms"] = benchmark::Counter(zlib_s * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(zlib_s > 0 ? save_s / zlib_s : 0);
}
BENCHMARK(month_save)->Unit(benchmark::kMillisecond)->Apply(bench::iterations<5>);

}  // namespace
