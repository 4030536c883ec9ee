// Who may love whom at court scale: checkcanlove over 1,500 related persons, as the monthly love rules ask it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "fixtures/random_families.h"
#include "world/dns.h"
#include "world/kinship.h"
#include "world/world_reset.h"

namespace {

constexpr int court = 1500;

// Each person with four others: a sibling, a cousin (a child of a parent's sibling), a partner's sibling and
// someone at random, as courting, marriages and affairs propose them.
std::vector<std::pair<int, int>> build_court() {
    dns::reset_world();
    dns::jobp.clear();
    dns::pjobp.clear();
    random_families(court, 7, false);
    for (int id = 1; id <= court; id += 20) dns::person_at(id).tags.add(21);  // false parentage: the blood walk
    std::vector<std::pair<int, int>> pairs;
    auto first_child_other_than = [](int parent, int not_id) {
        const person* p = dns::find_person(parent);
        if (!p) return -1;
        for (int c : p->cds)
            if (c != not_id) return c;
        return -1;
    };
    for (int id = 1; id <= court; ++id) {
        const person& p = dns::person_at(id);
        const int sibling = first_child_other_than(p.fa(), id);
        const person* father = dns::find_person(p.fa());
        const int uncle = father ? first_child_other_than(father->fa(), p.fa()) : -1;
        const int cousin = uncle != -1 ? first_child_other_than(uncle, -1) : -1;
        const person* partner = dns::find_person(p.par());
        const int in_law = partner ? first_child_other_than(partner->fa(), partner->id()) : -1;
        for (int other : {sibling, cousin, in_law, 1 + (id * 7919) % court})
            if (other > 0 && other != id) pairs.emplace_back(id, other);
    }
    return pairs;
}

// One sweep over the court's pairs per iteration; answers counts the yes answers so nothing is optimised away.
template <typename Ask>
void sweep(benchmark::State& state, Ask&& ask) {
    const auto pairs = build_court();
    for (auto _ : state) {
        int yes = 0;
        for (const auto& [a, b] : pairs) yes += ask(a, b);
        benchmark::DoNotOptimize(yes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(pairs.size()));
}

void checkcanlove_at_court(benchmark::State& state) {
    sweep(state, [](int a, int b) { return dns::person_at(a).checkcanlove(b, false); });
}
BENCHMARK(checkcanlove_at_court);

// The kinship test alone, both ways: building the family list and searching it, or the yes/no walk.
void family_list_contains(benchmark::State& state) {
    sweep(state, [](int a, int b) {
        const auto fam = dns::getfami(a, false, false);
        return std::find(fam.begin(), fam.end(), b) != fam.end();
    });
}
BENCHMARK(family_list_contains);

void family_membership(benchmark::State& state) {
    sweep(state, [](int a, int b) { return dns::in_fami(a, b, false, false); });
}
BENCHMARK(family_membership);

}  // namespace
