// The benchmarks' main: the rules log as they go, and a line per iteration would drown the figures.
#include <benchmark/benchmark.h>

#include "platform/log.h"
#include "platform/random.h"

int main(int argc, char** argv) {
    platform::log_silence quiet;
    // The figures compare between runs: benchmarks that build their world from draws without seeding their own
    // take them from this seed.
    platform::seed_random(0x5eed);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
