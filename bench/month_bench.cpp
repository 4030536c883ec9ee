// A whole world month on the century world: the world phases, the person loop, the events and the month's save,
// headless, every dialog answered by the autoplay policy. Reported per month and per living person (goals: 5 ms a
// month, 3 µs a person). `--benchmark_filter=whole_world_month` with a fixed iteration count is what
// scripts/bench --callgrind runs.
#include <benchmark/benchmark.h>

#include "century_world.h"
#include "iterations.h"

namespace {

void whole_world_month(benchmark::State& state) {
    static century::world w;  // once per program: building it takes far longer than a month
    double persons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        persons += static_cast<double>(dns::liveperson.size()) + 1;  // and the ruler
        state.ResumeTiming();
        w.game.run_month();
    }
    if (!w.game.reports().empty()) state.SkipWithError(w.game.reports().front().c_str());
    state.counters["living"] = benchmark::Counter(persons / static_cast<double>(state.iterations()));
    state.counters["per_person"] =
        benchmark::Counter(persons, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
// Five months unless asked otherwise: one month outlasts the minimum time, and one sample is all noise.
BENCHMARK(whole_world_month)->Unit(benchmark::kMillisecond)->Apply(bench::iterations<5>);

}  // namespace
