// Composing a page of the all-history view: ten records of assorted types, each composed anew as the view does.
#include <benchmark/benchmark.h>

#include <memory>

#include "texts/history/history.h"
#include "world/dns.h"
#include "world/init.h"
#include "world/person.h"
#include "world/world_reset.h"

namespace {

void add_person(int id, int sex, int prov) {
    auto p = std::make_unique<person>();
    p->id(id);
    p->sex(sex);
    p->prov(prov);
    dns::persons.set(id, std::move(p));
}

void compose_history_page(benchmark::State& state) {
    dns::reset_world();
    dns::load_texts();
    add_person(1, 4, 0);
    add_person(2, 3, 3);
    add_person(3, 4, 5);
    dns::ints.set("dyear0", 1);
    dns::helps.set("dyear0", "E");
    const std::vector<std::vector<int>> page{
        {2, 0, 0, 1, 3},
        {2, 3, 5, 9, 2, 10013, 10011},
        {2, 3, 5, 45, 0, 2, 4, 1, 500},
        {1, 3, 5, 54, 3, 0, 2, 0, 3, 0, 0, 0, 1, 1},
        {1, 3, 5, 59, 7, 0, 2, 0, 3, 0, 2},
        {1, 3, 5, 62, 16, 0, 2, 0, 3, 0, 2, 9, 1, 2},
        {3, 3, 5, 72, 0, 3, 5},
        {3, 3, 5, 81, 0, 2, 3},
        {2, 3, 5, 26, 4},
        {0, 0, 0, 9999},
    };
    for (auto _ : state)
        for (const auto& r : page) benchmark::DoNotOptimize(history::re(r));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(page.size()));
    dns::reset_world();
}
BENCHMARK(compose_history_page);

}  // namespace
