#pragma once
// A benchmark's iteration count: `runs` (0: as many as the minimum time takes), or VYR_BENCH_ITERATIONS when set
// (the smoke runs under CTest take one; instruction counts need the same work every run).
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

template <int runs>
void iterations(benchmark::internal::Benchmark* b) {
    const char* n = std::getenv("VYR_BENCH_ITERATIONS");
    if (n && std::atoi(n) > 0)
        b->Iterations(std::atoi(n));
    else if (runs > 0)
        b->Iterations(runs);
}

}  // namespace bench
