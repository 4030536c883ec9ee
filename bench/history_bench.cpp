// Composing a page of the all-history view: ten records drawn from every wording range, each composed anew as the
// view does. The goal is 0.1 ms a page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "deeds.h"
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
    // The page: a deed of every wording range (two of the first and of the last), each owned by one of the persons.
    std::vector<std::vector<int>> page;
    for (const auto& deed : century::deeds()) {
        std::vector<int> r{1, 3, 5};
        r.insert(r.end(), deed.begin(), deed.end());
        for (int owner = 2; owner <= 3 && !history::re(r); ++owner) r[0] = owner;  // some deeds are the ruler's
        if (!history::re(r)) {
            state.SkipWithError(("a record of type " + std::to_string(deed[0]) + " does not compose").c_str());
            return;
        }
        page.push_back(std::move(r));
    }
    for (auto _ : state)
        for (const auto& r : page) benchmark::DoNotOptimize(history::re(r));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(page.size()));
    dns::reset_world();
}
BENCHMARK(compose_history_page)->Unit(benchmark::kMicrosecond);

}  // namespace
