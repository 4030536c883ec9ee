// Lookups in the world's ordered containers at the sizes a reign gives them (a few flags, a few dozen kin, the
// hundreds of loyalty entries of an old court, the registry of a century), each beside the same lookups in a
// std::unordered_map (the index the containers had before) in the same run. The sizes around the point where a
// container stops scanning and starts to index show where that point belongs (ordered_scan_limit).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "world/ordered.h"

namespace {

// Keys as ids are: spread over a range ten times the size.
std::vector<int> keys_of_size(int n, unsigned seed) {
    std::mt19937 draw(seed);
    std::vector<int> out;
    for (int k = 0; k < n; ++k) out.push_back(static_cast<int>(draw() % static_cast<unsigned>(n * 10 + 10)));
    return out;
}

// 1,024 lookups, half of keys held and half of keys not (a flag tested, a feeling not yet written).
std::vector<int> asked_of(const std::vector<int>& held) {
    std::vector<int> out;
    for (size_t k = 0; k < 512; ++k) {
        out.push_back(held[k % held.size()]);
        out.push_back(-1 - static_cast<int>(k));
    }
    std::shuffle(out.begin(), out.end(), std::mt19937(2));
    return out;
}

// The containers as built (scan up to ordered_scan_limit), and with other limits: 0 always indexes.
template <std::size_t scan>
void ordered_lookup(benchmark::State& state) {
    const std::vector<int> held = keys_of_size(static_cast<int>(state.range(0)), 1);
    ordered_map<int, int, scan> m;
    for (int k : held) m.set(k, k);
    const std::vector<int> asked = asked_of(held);
    for (auto _ : state)
        for (int k : asked) benchmark::DoNotOptimize(m.find(k));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(asked.size()));
}

void unordered_lookup(benchmark::State& state) {
    const std::vector<int> held = keys_of_size(static_cast<int>(state.range(0)), 1);
    std::unordered_map<int, int> m;
    for (int k : held) m.emplace(k, k);
    const std::vector<int> asked = asked_of(held);
    for (auto _ : state)
        for (int k : asked) {
            auto it = m.find(k);
            benchmark::DoNotOptimize(it == m.end() ? nullptr : &it->second);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(asked.size()));
}

// Filling a container of that size from empty: what a newcomer's loves and loyalties cost.
void ordered_fill(benchmark::State& state) {
    const std::vector<int> keys = keys_of_size(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        ordered_map<int, int> m;
        for (int k : keys) m.set(k, k);
        benchmark::DoNotOptimize(m.size());
    }
}

void unordered_fill(benchmark::State& state) {
    const std::vector<int> keys = keys_of_size(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        std::unordered_map<int, int> m;
        for (int k : keys) m[k] = k;
        benchmark::DoNotOptimize(m.size());
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {2, 4, 8, 12, 16, 24, 32, 64, 500, 3000}) b->Arg(n);
}
BENCHMARK(ordered_lookup<ordered_scan_limit>)->Apply(sizes);
BENCHMARK(ordered_lookup<0>)->Arg(2)->Arg(4)->Arg(8)->Arg(16);
BENCHMARK(ordered_lookup<32>)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(unordered_lookup)->Apply(sizes);
BENCHMARK(ordered_fill)->Apply(sizes);
BENCHMARK(unordered_fill)->Apply(sizes);

}  // namespace
