// The benchmarks' main: the rules log as they go, and a line per iteration would drown the figures.
#include <benchmark/benchmark.h>

#include "platform/log.h"

int main(int argc, char** argv) {
    platform::log_silence quiet;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
