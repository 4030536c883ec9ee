// A child of false parentage (tag 21) may grow fond of a brother or sister met at the same place, and may
// quarrel with the counterpart record living at the same place. Identities stay as they are.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

// The first legal child of the father, then of the mother, present at the person's place and one the person may
// fall for (the person itself among them).
person* fond_sibling(person& p) {
    const int id = p.id();
    for (int parent : {p.fa(), p.mo()}) {
        const person* par = dns::find_person(parent);
        if (!par) continue;
        for (int c : par->cds) {
            if (!dns::checklive(c)) continue;
            person& s = dns::person_at(c);
            if (s.checkfallin(id, false) && s.pos() == p.pos()) return &s;
        }
    }
    return nullptr;
}

void grow_fond(person& p) {
    person* s = fond_sibling(p);
    if (!s) return;
    const int id = p.id();
    const int sid = s->id();
    s->addlo0(id, int_from(3, 12), true);
    p.addlo0(sid, int_from(3, 12), true);
    const bool older = p.isoldthan(sid);
    const int code = older ? (p.sex() == 3 ? 57 : 58) : (p.sex() == 3 ? 59 : 60);
    p.addhistory({658, code, id, sid});
    if (chance(0.5)) s->addlove(id, int_from(10, 19), false);
    if (chance(0.5)) p.addlove(sid, int_from(10, 19), false);
}

void quarrel(person& p) {
    if (!dns::checklive(p.oid())) return;
    const person& other = dns::person_at(p.oid());
    if (other.isrebel() || other.pjob() < 0 || other.pos() != p.pos()) return;
    if (chance(0.1) && draw() * 100 < static_cast<float>(other.blacknum()))
        p.event659(p.oid());
    else if (chance(0.05))
        p.event660(p.oid());
}

}  // namespace

month_step false_parentage(person& p, month_context&) {
    if (!p.tags.contains(21) || p.ismarried(false) || p.isrebel() || p.pjob() < 0) return month_step::go_on;
    if (chance(0.1)) grow_fond(p);
    quarrel(p);
    return month_step::go_on;
}

}  // namespace person_month
