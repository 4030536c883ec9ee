// One month of the person loop at court scale: person::addday for every living person of a court of 1,500,
// with 30,000 dead records in the registry as a long game leaves them. Reported per person (the goal is 3 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "fixtures/soak_court.h"
#include "platform/log.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/init.h"
#include "world/office_chart.h"
#include "world/person.h"
#include "world/world_reset.h"

namespace {

void build_world() {
    dns::reset_world();
    dns::jobp.clear();
    dns::pjobp.clear();
    dns::allhistory.clear();
    dns::setjobstate();
    platform::seed_random(20261);
    soak::chooser c(20261);
    soak::build_court(c, 1500);
    // The dead of earlier reigns: records that stay in the registry and are never walked.
    int id = static_cast<int>(dns::persons.size()) + 1000;
    for (int n = 0; n < 30000; ++n, ++id) {
        auto p = std::make_unique<person>();
        p->id(id);
        p->age(60);
        p->live(false);
        dns::persons.set(id, std::move(p));
    }
    dns::ints.set("year", 3);
    dns::ints.set("month", 1);
    dns::cliveperson(true);
}

void one_month_of_the_person_loop(benchmark::State& state) {
    dns::load_texts();
    platform::log_capture quiet;  // the rebuild's log lines and any month failure stay out of the report
    build_world();
    long persons = 0;
    int months = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++months > 12) {  // a fresh court each year keeps the population comparable between runs
            build_world();
            months = 1;
        }
        quiet.clear();
        dns::cliveperson(true);
        const std::vector<int> walk = dns::liveperson;
        state.ResumeTiming();
        for (int id : walk)
            if (person* p = dns::find_person(id)) p->addday();
        persons += static_cast<long>(walk.size());
        state.PauseTiming();
        dns::ints.set("month", dns::ints["month"] % 12 + 1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(persons);
    state.counters["us_per_person"] =
        benchmark::Counter(static_cast<double>(persons), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(one_month_of_the_person_loop)->Unit(benchmark::kMillisecond);

}  // namespace
