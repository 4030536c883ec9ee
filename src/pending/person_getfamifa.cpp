// Stands in until the family-name rules land: the parent whose family name the person carries, else the more
// influential parent (mo on a tie); a child of the ruler's mo slot belongs to its fa.
#include "world/dns.h"
#include "world/holders.h"

int person::getfamifa() const {
    if (fa() == -1) return mo();
    if (mo() == -1 || mo() == dns::kingid()) return fa();
    const person* f = dns::find_person(fa());
    const person* m = dns::find_person(mo());
    if (f && f->namel() == namel() && f->namels() == namels()) return fa();
    if (m && m->namel() == namel() && m->namels() == namels()) return mo();
    const int fe = f ? f->eff : 0;
    const int me = m ? m->eff : 0;
    return fe > me ? fa() : mo();
}
