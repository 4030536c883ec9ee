// A whole world month at each age (a fresh game, 240 months of real play, the oldest reign; bench::aged_world): the
// world phases, the person loop, the events and the month's save, headless, every dialog answered by the autoplay
// policy. "rules_ms" is the month without its save (from the save's start to the month log that follows it: the
// snapshot the main thread takes), the figure with the goals (5 ms at 240 months, 8 ms at the oldest reign; 3 us a
// living person at both); "save_ms" that snapshot, "main_ms" the whole month on the main thread. The "_cpu_ms"
// figures are the main thread's own CPU time, which a loaded machine does not inflate as it does the wall time.
// The save's worker is waited for outside the timing, so it does not share the cores with the next month's rules.
// `--benchmark_filter=world_month/240` with a fixed iteration count is what scripts/bench --callgrind runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "aged_world.h"
#include "iterations.h"
#include "persistence/save.h"
#include "shell/namedcall.h"
#include "shell/month_log.h"
#include "world/dns.h"

namespace {

using clock_type = std::chrono::steady_clock;

// The main thread's own CPU time in seconds: on a loaded machine the wall time also counts the waits for a core.
double thread_cpu_s() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void world_month(benchmark::State& state) {
    bench::aged_world& w = bench::aged_world::of_age(static_cast<int>(state.range(0)));
    // The save runs from its start to the month log the month goes on with after it.
    clock_type::time_point save_start{}, save_end{};
    double save_cpu_start = 0, save_cpu_end = 0;
    save_probe::at_start = [&] {
        save_start = clock_type::now();
        save_cpu_start = thread_cpu_s();
    };
    root::register_call("showalllog0", [&](const root::callarg&) {
        save_end = clock_type::now();
        save_cpu_end = thread_cpu_s();
        root::showalllog0();
    });
    double persons = 0, month_s = 0, save_s = 0, month_cpu_s = 0, save_cpu_s = 0;
    for (auto _ : state) {
        state.PauseTiming();
        persons += static_cast<double>(dns::liveperson.size()) + 1;  // and the ruler
        root::wait_for_save();
        save_start = save_end = {};
        state.ResumeTiming();
        const auto t0 = clock_type::now();
        const double cpu0 = thread_cpu_s();
        w.game.run_month();
        month_s += std::chrono::duration<double>(clock_type::now() - t0).count();
        month_cpu_s += thread_cpu_s() - cpu0;
        if (save_end > save_start) {
            save_s += std::chrono::duration<double>(save_end - save_start).count();
            save_cpu_s += save_cpu_end - save_cpu_start;
        }
    }
    // The last month's save ends here, untimed: the program must not end with it still writing on its worker.
    root::wait_for_save();
    save_probe::at_start = nullptr;
    root::register_call("showalllog0", [](const root::callarg&) { root::showalllog0(); });
    if (!w.game.reports().empty()) state.SkipWithError(w.game.reports().front().c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["living"] = benchmark::Counter(persons / n);
    state.counters["months"] = benchmark::Counter(bench::aged_world::months_played(w.months()));
    state.counters["rules_ms"] = benchmark::Counter((month_s - save_s) * 1000 / n);
    state.counters["save_ms"] = benchmark::Counter(save_s * 1000 / n);
    state.counters["main_ms"] = benchmark::Counter(month_s * 1000 / n);
    state.counters["rules_per_person_us"] = benchmark::Counter((month_s - save_s) * 1e6 / persons);
    state.counters["rules_cpu_ms"] = benchmark::Counter((month_cpu_s - save_cpu_s) * 1000 / n);
    state.counters["save_cpu_ms"] = benchmark::Counter(save_cpu_s * 1000 / n);
}
// Five months unless asked otherwise: one month outlasts the minimum time, and one sample is all noise.
BENCHMARK(world_month)
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int months : bench::bench_ages()) b->Arg(months);
    })
    ->Apply(bench::iterations<5>);

}  // namespace
