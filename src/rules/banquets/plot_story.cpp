// The plot story of a midsummer court banquet: an enemy strikes at one guest of the ruler's circle, and the case
// stays open for two months, when the monthly turn asks whether the culprit is found.
#include <string>

#include "rules/banquets/outcome.h"
#include "rules/person/departure.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person_marks.h"
#include "world/root_requests.h"

namespace banquet_outcome {
namespace {

struct plot {
    person* victim = nullptr;
    int culprit = -1;
};

// The enemy who strikes at v: the first hostile, present person of v's reloyalty who passes the draw; one passing
// it from a far place is passed over.
int culprit_of(const person& v) {
    for (const auto& [e, value] : v.reloyalty) {
        if (value >= 0 || !dns::checklive(e) || !below(0.2f)) continue;
        if (dns::person_at(e).pos() < 10) return e;
    }
    return -1;
}

// Tries v as the victim; true once the search is over.
bool try_victim(int v, plot& found) {
    if (!dns::checklive(v) || !at_banquet(v) || !below(0.1f)) return false;
    person& p = dns::person_at(v);
    const int e = culprit_of(p);
    if (e == -1) return false;
    found = {&p, e};
    return true;
}

// The possible victims in order: the ruler's children, the holders of ranks 11 and 15, the over-mighty.
plot find_plot() {
    plot found;
    if (const person* ruler = dns::find_person(dns::kingid()))
        for (int v : ruler->cds)
            if (try_victim(v, found)) return found;
    for (int rank : {11, 15}) {
        if (!dns::pjobcontain(rank)) continue;
        const std::vector<int> holders = dns::pjobp.at(rank);
        for (int v : holders)
            if (try_victim(v, found)) return found;
    }
    for (int v : dns::bahus)
        if (try_victim(v, found)) return found;
    return found;
}

// What befalls the victim (history 175's outcome): 0 unharmed, 1 ill, 2-4 ill with a lasting defect, 5 gone,
// 6 dead.
int befall(person& v) {
    float r = platform::rand01();
    if (v.age() < 16 && r >= 0.88f) r = 0.3f;  // a child is never sent away
    if (r < 0.5f) return 0;
    if (r < 0.8f) {
        v.addtag(17);
        return 1;
    }
    if (r < 0.82f) return 6;
    if (r < 0.88f) {
        const int outcome = r < 0.84f ? 2 : r < 0.86f ? 3 : 4;
        v.addtag(17);
        v.addtag(outcome == 2 ? 14 : outcome == 3 ? 15 : 13);
        return outcome;
    }
    v.addflag(mark::left_reason3);
    v.addflag(mark::left_reachable);
    dns::depart(v);
    return 5;
}

}  // namespace

void plot_story(const context& c) {
    if (dns::partyevent == 0 || !below(0.2f) || c.kind != 1 || dns::ints["partyevents0time"] > 0) return;
    const plot found = find_plot();
    if (!found.victim) return;
    person& v = *found.victim;
    v.addflag(mark::banquet_outcome);
    const int outcome = befall(v);
    v.addhistory(with_fields(175, v, c, {outcome}));
    if (outcome >= 1 && outcome <= 4 && v.checkpreg(false)) {
        v.addhistory(titled(489, v));
        v.dispreg(false);
    }
    if (outcome == 6) v.dead(99, true);
    if (dns::root0)
        root::showenterwithbt({v.rejobints(false), "name" + std::to_string(v.id()), dns::af.at("partyevents0")},
                              "partyevents0", {});
    dns::ints.set("partyevents0time", 2);
    dns::ints.set("partyevents0id2", found.culprit);
    dns::ints.set("partyevents0id1", v.id());
}

}  // namespace banquet_outcome
