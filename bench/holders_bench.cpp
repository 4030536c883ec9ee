// The monthly index rebuild of a full court: 1,500 living persons with posts, ranks and followers.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/office_chart.h"
#include "world/world_reset.h"

namespace {

void build_court(int count) {
    dns::reset_world();
    dns::jobp.clear();
    dns::pjobp.clear();
    dns::setjobstate();
    // The fixed seed gives every run the same posts, ranks and loyalties, so timings stay
    // comparable.
    platform::seed_random(7);
    const auto posts = dns::jobstate.keys();
    for (int id = 1; id <= count; ++id) {
        auto p = std::make_unique<person>();
        p->id(id);
        p->sex(id % 2 == 0 ? 3 : 4);
        p->pos(id % 10);
        p->pre(static_cast<float>(platform::rand_range(-50, 100)));
        if (id == 1) {
            p->ni[person::slot::job] = 1;
        } else if (id % 3 == 0) {
            // The upper bound of rand_range is exclusive, so size() never comes up as an index.
            const int post = posts[static_cast<size_t>(platform::rand_range(0, static_cast<int>(posts.size())))];
            p->ni[person::slot::job] = post;
            p->ni[person::slot::jobl] = dns::jobstate.at(post)[0];
        } else if (id % 7 == 0) {
            // Reached only by ids divisible by 7 but not by 3: 7 and 14 draw a value from 1 to 19,
            // while 21 has already taken a post above.
            p->ni[person::slot::pjob] = platform::rand_range(1, 20);
        }
        dns::persons.set(id, std::move(p));
    }
    dns::jobp.obtain(1).add(1);
    // Everyone is loyal to a handful of others.
    for (int id = 1; id <= count; ++id)
        for (int k = 0; k < 8; ++k) {
            const int other = platform::rand_range(1, count + 1);
            // A draw of oneself is dropped, not redrawn, so a person may end with fewer than eight
            // ties.
            if (other == id) continue;
            const int v = platform::rand_range(-60, 100);
            dns::person_at(id).loyalty.set(other, v);
            // The same value goes on both sides, so reloyalty mirrors loyalty even when a pair is
            // drawn twice.
            dns::person_at(other).reloyalty.set(id, v);
        }
}

void rebuild_indexes(benchmark::State& state) {
    build_court(1500);
    for (auto _ : state) {
        dns::cliveperson(true);
        benchmark::DoNotOptimize(dns::bahus.size());
    }
}
BENCHMARK(rebuild_indexes);

}  // namespace
