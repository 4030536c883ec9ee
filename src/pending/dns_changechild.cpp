// Stands in until the swapped-children rules land: each newborn now descends from the other's birth parents.
#include "rules/world/swapped_children.h"
#include "world/dns.h"

namespace {
int birth_father(const person& p) { return p.fa0() != -1 ? p.fa0() : p.fa(); }
int birth_mother(const person& p) { return p.mo0() != -1 ? p.mo0() : p.mo(); }
void swap_begot(int parent, int was, int now) {
    person* p = dns::find_person(parent);
    if (!p) return;
    p->cds0.erase(was);
    p->cds0.add(now);
}
}  // namespace

void dns::changechild(int cid, int cid0) {
    person& a = person_at(cid);
    person& b = person_at(cid0);
    a.oid(cid0);
    b.oid(cid);
    const int afa = birth_father(a), amo = birth_mother(a), bfa = birth_father(b), bmo = birth_mother(b);
    a.fa0(bfa);
    a.mo0(bmo);
    b.fa0(afa);
    b.mo0(amo);
    // A parent of both keeps both.
    if (afa != bfa) swap_begot(afa, cid, cid0), swap_begot(bfa, cid0, cid);
    if (amo != bmo) swap_begot(amo, cid, cid0), swap_begot(bmo, cid0, cid);
}
