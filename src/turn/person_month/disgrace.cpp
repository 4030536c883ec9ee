// Row 14: the mentor question a ruler's child brings once in its life, and the disgrace of a punished person
// reaching the family two months after the punishment. The inner palace's month ends after this row (the frame's
// gate).
#include <algorithm>
#include <string>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"
#include "world/seen_ids.h"

namespace person_month {
namespace {

void mentor_question(person& p) {
    const int king = dns::kingid();
    if (king == -1 || p.mo() != king || p.age() < 5 || p.age() > 30) return;
    // Asked while a guide is missing: the mentor or the first companion gone, or a second companion at hand.
    if (dns::checklive(p.ma()) && dns::checklive(p.fr0()) && !dns::checklive(p.fr1())) return;
    const std::string key = "askma" + std::to_string(p.id());
    if (dns::flags[key]) return;
    dns::flags.set(key, true);
    dns::addevent({47, p.id()});
}

// Who can still be shamed: alive, not disgraced themselves, not among the rebels.
bool shamed_one(const person& q) { return q.pjob() >= 0 && !q.isrebel(); }

void shame(person& q, int code, const person& p, float loss) {
    q.pre(q.pre() - loss);
    q.addhistory({519, code, p.id(), p.pjob(), q.rejobint(false), q.id()});
}

// The partner stands by a beloved disgraced one unless a parent's influence pulls far the other way, or leaves.
void partner_answers(person& p, person& q) {
    if (q.job() < 0 || q.isrebel()) return;
    int pull = 0;
    for (int parent : {q.fa(), q.mo()})
        if (dns::checklive(parent)) pull = std::max(pull, dns::person_at(parent).eff - q.eff);
    const std::vector<int> record{0, p.id(), q.rejobint(false), q.id(), p.bond()};
    if (q.getlove(p.id()) >= 70 && pull < 200) {
        dns::addgossip({161, p.id(), p.par()});
        q.pre(q.pre() - 10);
        p.addlo(q.id(), 40, false, true);
        std::vector<int> stood = record;
        stood[0] = 342;
        p.addhistory_with(q, stood);
        p.addlove(q.id(), 50, false);
        return;
    }
    std::vector<int> left = record;
    left[0] = 283;
    p.addhistory_with(q, left);
    p.breakbond(true);
}

void siblings_of(const person& parent, const person& p, seen_ids& treated) {
    const int code = p.sex() == 3 ? 50 : 49;
    for (int s : parent.cds) {
        treated.first_time(s);
        if (!dns::checklive(s)) continue;
        person& sibling = dns::person_at(s);
        if (shamed_one(sibling)) shame(sibling, code, p, 10.0f);
    }
}

void spread(person& p, month_context& m) {
    const int id = p.id();
    const bool man = p.sex() == 3;
    if (!m.has_family) fix_family(p, m);
    m.family.erase(id);
    seen_ids treated;
    if (dns::checklive(p.par())) {
        person& q = dns::person_at(p.par());
        treated.first_time(q.id());
        partner_answers(p, q);
    }
    for (int c : p.cds) {
        treated.first_time(c);
        if (!dns::checklive(c)) continue;
        person& child = dns::person_at(c);
        if (shamed_one(child)) shame(child, man ? 6 : 7, p, 20.0f);
    }
    bool siblings_done = false;
    if (p.fa() != -1) {
        treated.first_time(p.fa());
        person& father = dns::person_at(p.fa());
        if (dns::checklive(p.fa()) && shamed_one(father)) shame(father, man ? 14 : 15, p, 10.0f);
        // Same surname and name style: the father's line is the family, dead or alive.
        if (p.namel() == father.namel() && p.namels() == father.namels()) {
            siblings_of(father, p, treated);
            siblings_done = true;
        }
    }
    if (p.mo() != -1) {
        treated.first_time(p.mo());
        person& mother = dns::person_at(p.mo());
        if (dns::checklive(p.mo()) && shamed_one(mother)) shame(mother, man ? 4 : 5, p, 10.0f);
        if (!siblings_done) siblings_of(mother, p, treated);
    }
    for (int w : m.family) {
        if (treated.seen(w) || !dns::checklive(w)) continue;
        person& kin = dns::person_at(w);
        if (!shamed_one(kin)) continue;
        kin.pre(kin.pre() - 5);
        kin.addhistory({520, p.pjob(), kin.rejobint(false), w});
        if (kin.getloyalty(id) <= 49 && chance(0.3)) {
            kin.addlo0(id, 10, true);
            kin.addhistory({521, kin.rejobint(false), w, id, p.pjob()});
        }
    }
}

}  // namespace

month_step disgrace(person& p, month_context& m) {
    mentor_question(p);
    if (p.flags.contains(mark::punished_rank)) {
        p.flags.erase(mark::punished_rank);
        p.addflag(mark::disgrace_spreads);
    } else if (p.flags.contains(mark::disgrace_spreads)) {
        p.flags.erase(mark::disgrace_spreads);
        if (p.pjob() < 0) spread(p, m);
    }
    return month_step::go_on;
}

}  // namespace person_month
