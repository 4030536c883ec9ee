// A whole world month at each age (a fresh game, 240 and 1,200 months of real play, bench::aged_world): the
// world phases, the person loop, the events and the month's save, headless, every dialog answered by the autoplay
// policy. "rules_ms" is the month without its save (from the save's start to the month log that follows it: the
// snapshot the main thread takes), the figure with the goals (5 ms at 240 months, 8 ms at 1,200; 3 us a living
// person at 240); "save_ms" that snapshot, "main_ms" the whole month on the main thread. The save's worker is
// waited for outside the timing, so it does not share the cores with the next month's rules.
// `--benchmark_filter=world_month/240` with a fixed iteration count is what scripts/bench --callgrind runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "aged_world.h"
#include "iterations.h"
#include "persistence/save.h"
#include "shell/namedcall.h"
#include "shell/month_log.h"
#include "world/dns.h"

namespace {

using clock_type = std::chrono::steady_clock;

void world_month(benchmark::State& state) {
    bench::aged_world& w = bench::aged_world::of_age(static_cast<int>(state.range(0)));
    // The save runs from its start to the month log the month goes on with after it.
    clock_type::time_point save_start{}, save_end{};
    save_probe::at_start = [&] { save_start = clock_type::now(); };
    root::register_call("showalllog0", [&](const root::callarg&) {
        save_end = clock_type::now();
        root::showalllog0();
    });
    double persons = 0, month_s = 0, save_s = 0;
    for (auto _ : state) {
        state.PauseTiming();
        persons += static_cast<double>(dns::liveperson.size()) + 1;  // and the ruler
        root::wait_for_save();
        save_start = save_end = {};
        state.ResumeTiming();
        const auto t0 = clock_type::now();
        w.game.run_month();
        month_s += std::chrono::duration<double>(clock_type::now() - t0).count();
        if (save_end > save_start) save_s += std::chrono::duration<double>(save_end - save_start).count();
    }
    // The last month's save ends here, untimed: the program must not end with it still writing on its worker.
    root::wait_for_save();
    save_probe::at_start = nullptr;
    root::register_call("showalllog0", [](const root::callarg&) { root::showalllog0(); });
    if (!w.game.reports().empty()) state.SkipWithError(w.game.reports().front().c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["living"] = benchmark::Counter(persons / n);
    state.counters["rules_ms"] = benchmark::Counter((month_s - save_s) * 1000 / n);
    state.counters["save_ms"] = benchmark::Counter(save_s * 1000 / n);
    state.counters["main_ms"] = benchmark::Counter(month_s * 1000 / n);
    state.counters["rules_per_person_us"] = benchmark::Counter((month_s - save_s) * 1e6 / persons);
}
// Five months unless asked otherwise: one month outlasts the minimum time, and one sample is all noise.
BENCHMARK(world_month)
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int months : bench::bench_ages()) b->Arg(months);
    })
    ->Apply(bench::iterations<5>);

}  // namespace
