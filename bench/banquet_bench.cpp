// The midwinter court banquet held without the ruler on the century court (1,500 living, 30,000 dead): its guest
// list and its whole outcome, beside a plain walk reading every living person's record once, the least any
// banquet over the court must do.
#include <benchmark/benchmark.h>

#include <vector>

#include "century_world.h"
#include "iterations.h"
#include "platform/log.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"

namespace {

century::world& court() {
    static century::world w;  // once per program: building it takes far longer than a banquet
    return w;
}

void court_banquet(benchmark::State& state) {
    court();
    platform::log_silence quiet;
    long guests = 0;
    for (auto _ : state) {
        dns::cparty({0, -1}, 0, false);
        guests += static_cast<long>(dns::partyp.size());
    }
    state.counters["guests"] = benchmark::Counter(static_cast<double>(guests) / state.iterations());
}
BENCHMARK(court_banquet)->Unit(benchmark::kMicrosecond)->Apply(bench::iterations<0>);

void baseline_walk_of_the_living(benchmark::State& state) {
    court();
    for (auto _ : state) {
        int grown = 0;
        for (int id : dns::liveperson)
            if (const person* p = dns::find_person(id)) grown += p->checklive() && p->age() >= 16;
        benchmark::DoNotOptimize(grown);
    }
}
BENCHMARK(baseline_walk_of_the_living)->Unit(benchmark::kMicrosecond)->Apply(bench::iterations<0>);

}  // namespace
