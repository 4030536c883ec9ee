// Row 27: a person with a past life may meet, at the same place, someone who loved or served that past life, or
// whom it loved or served. One meeting a month at most.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

// The first entry of the map strong enough (70+), alive, here, and passing `cool` (the loyalty that is still
// missing), each one tested with its own draw; -1 when none. The person itself is never met.
template <typename Cool>
int first_met(const person& p, const ordered_map<int, int>& map, Cool cool) {
    for (const auto& [other, value] : map) {
        if (other == p.id() || value < 70 || !dns::checklive(other)) continue;
        const person& o = dns::person_at(other);
        if (!p.pose(o) || !cool(o) || !chance(0.1)) continue;
        return other;
    }
    return -1;
}

}  // namespace

month_step past_life(person& p, month_context&) {
    if (p.pastlife() == -1 || p.age() < 16 || !chance(0.2)) return month_step::go_on;
    const int id = p.id();
    const int life = p.pastlife();
    const person& l = dns::person_at(life);
    // Each walk finds its one first, then acts: falling in love changes the maps being walked.
    if (int o = first_met(p, l.relove, [&](const person& x) { return x.getloyalty(id) < 50; }); o != -1) {
        person& x = dns::person_at(o);
        const std::vector<int> record{684, x.rejobint(false), o, p.rejobint(false), id, life};
        x.addhistory(record);
        p.addhistory(record);
        if (x.checkfallin(id, false)) x.addlove(id, 70, true);
        x.addlo0(id, 70, true);
        return month_step::go_on;
    }
    if (int o = first_met(p, l.reloyalty, [&](const person& x) { return x.getloyalty(id) < 40; }); o != -1) {
        person& x = dns::person_at(o);
        const std::vector<int> record{685, x.rejobint(false), o, p.rejobint(false), id};
        x.addhistory(record);
        p.addhistory(record);
        x.addlo(id, 40, false, true);
        return month_step::go_on;
    }
    // The past life's own loves and loyalties: the record on the other names the person first, the person's
    // own record names the other first and the past life last.
    if (int o = first_met(p, l.love, [&](const person& x) { return p.getloyalty(x.id()) < 50; }); o != -1) {
        person& x = dns::person_at(o);
        x.addhistory({747, p.rejobint(false), id, x.rejobint(false), o});
        p.addhistory({747, x.rejobint(false), o, p.rejobint(false), id, life});
        if (p.checkfallin(o, false)) p.addlove(o, 70, true);
        p.addlo0(o, 70, true);
        return month_step::go_on;
    }
    if (int o = first_met(p, l.loyalty, [&](const person& x) { return p.getloyalty(x.id()) < 40; }); o != -1) {
        person& x = dns::person_at(o);
        x.addhistory({685, p.rejobint(false), id, x.rejobint(false), o});
        p.addhistory({685, x.rejobint(false), o, p.rejobint(false), id, life});
        p.addlo0(o, 40, true);
    }
    return month_step::go_on;
}

}  // namespace person_month
