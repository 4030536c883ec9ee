// Person-month soak: a court of some 1,500 persons lives month after month through person::addday, driven the
// way the month's person loop drives it (a copy of the living list, the indexes rebuilt each month), with the
// realm's states switched now and then so the pieces that read them run too. The world's invariants are checked
// after every month; in this sound world any failure of a person's month is a fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/soak_court.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace {

// The realm's states the pieces read; the turn engine sets them, the soak flips them at random.
void shake_realm(soak::chooser& c) {
    for (const char* key : {"onwar0", "onwar1", "rarmy0", "rarmy1", "pro20"})
        dns::flags.set(key, c.chance(0.3));
    for (int place = 0; place < 10; ++place)
        for (const char* state : {"t0", "t1", "t2"})
            dns::flags.set("prov" + std::to_string(place) + state, c.chance(0.1));
}

// What the ruler's acts and the world's social life leave between months: gifts, rebukes, pregnancies.
void between_months(soak::chooser& c) {
    // Some leave the court: with a reason (they may come back or start anew), or sent away.
    for (int n = 0; n < 6; ++n) {
        person* p = soak::living(c.pick(dns::liveperson));
        if (!p || p->id() == dns::kingid() || p->job() != 0 || p->pjob() != 0) continue;
        p->leave(true);
        p->addflag(n < 4 ? 30 + c.below(4) : 23);
    }
    for (int n = 0; n < 40; ++n) {
        person* p = soak::living(c.pick(dns::liveperson));
        if (!p) continue;
        p->addflag(c.chance(0.5) ? 7 : 8);
        // The court is at the population cap, where the world starts no pregnancy; start some as it would.
        person* q = soak::living(p->par());
        if (!q || p->age() < 18 || q->age() < 18 || p->checkpreg(true) || q->checkpreg(true)) continue;
        person& carrier = p->sex() == 4 ? *p : *q;
        carrier.addflag(10);
        if (c.chance(0.2)) {
            carrier.addflag(1);
            carrier.par0(c.pick(dns::liveperson));
        } else {
            carrier.par0(-1);
        }
    }
}

void next_month() {
    int month = dns::ints["month"] + 1;
    if (month > 12) {
        month = 1;
        dns::ints.set("year", dns::ints["year"] + 1);
    }
    dns::ints.set("month", month);
}

struct month_faults {
    std::vector<std::string> lines;
    int months = 0;
};

month_faults run_months(unsigned seed, int months) {
    month_faults out;
    world_builder world;
    load_text_tables();
    platform::seed_random(seed);
    soak::chooser c(seed);
    soak::build_court(c, 1500);
    const int ruler = dns::kingid();
    dns::ints.set("year", 1);
    dns::ints.set("month", 1);
    platform::log_capture log;
    for (int m = 0; m < months && out.lines.size() < 20; ++m) {
        shake_realm(c);
        between_months(c);
        dns::cliveperson(true);
        const std::vector<int> walk = dns::liveperson;
        for (int id : walk) {
            if (person* p = dns::find_person(id)) p->addday();
            root::onparty = false;
        }
        for (const auto& line : log.lines())
            if (line.rfind("addday", 0) == 0) out.lines.push_back("month " + std::to_string(m) + ": " + line);
        log.clear();
        soak::findings f;
        soak::check_records(f);
        dns::cliveperson(true);
        soak::check_indexes(f, ruler);
        for (const auto& line : f.lines) out.lines.push_back("month " + std::to_string(m) + ": " + line);
        next_month();
        ++out.months;
    }
    int living = 0, ill = 0, pregnant = 0, away = 0;
    for (const auto& [id, owned] : dns::persons) {
        living += owned->live();
        away += owned->live() && owned->leave();
        ill += owned->live() && owned->tags.contains(17);
        pregnant += owned->live() && owned->checkpreg(false);
    }
    int homecomings = 0;
    for (historyview r : dns::allhistory) homecomings += r.size() > 3 && r[3] == 571;
    std::printf("seed %u: %d months, %zu records, %d living (%d away, %d came home), %d ill, %d pregnant, %zu history "
                "records\n",
                seed, out.months, dns::persons.size(), living, away, homecomings, ill, pregnant,
                dns::allhistory.size());
    return out;
}

TEST(PersonMonthSoak, ACourtLivesThroughTwoYearsWithItsInvariantsKept) {
    for (unsigned seed : {20261u, 7u, 1234567u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const month_faults r = run_months(seed, 24);
        EXPECT_EQ(r.months, 24);
        for (const auto& line : r.lines) ADD_FAILURE() << line;
    }
}

}  // namespace
