#include "rules/person/partner_links.h"

#include <algorithm>

#include "world/dns.h"
#include "world/holders.h"

namespace record_merge {
namespace {

bool among(std::initializer_list<int> ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

person* kept_with_id(std::initializer_list<person*> kept, int id) {
    for (person* k : kept)
        if (k->id() == id && k->live()) return k;
    return nullptr;
}

person* kept_naming(std::initializer_list<person*> kept, int id) {
    for (person* k : kept)
        if (k->live() && k->par() == id) return k;
    return nullptr;
}

// A kept record with no living partner of its own (or one naming the retired record r) can take r's partner.
bool free_for(const person& k, int r) { return k.par() == -1 || k.par() == r || !dns::checklive(k.par()); }

}  // namespace

void settle_partners(std::initializer_list<person*> kept, std::initializer_list<int> retired) {
    const int king = dns::kingid();
    // One walk over the registry: the merges are rare, a reverse index of partners would cost every month.
    // First the living who name a retired record: the kept record naming them takes them, else the record the
    // retired one forwards to when it is free, else they are free themselves.
    for (auto& [id, owned] : dns::persons) {
        person& q = *owned;
        const int r = q.par();
        if (!q.live() || r == -1 || !among(retired, r)) continue;
        if (person* k = kept_naming(kept, id)) {
            q.par(k->id());
            continue;
        }
        const person* old = dns::find_person(r);
        person* fwd = old ? kept_with_id(kept, old->toid()) : nullptr;
        if (fwd && fwd->id() != king && free_for(*fwd, r)) {
            q.par(fwd->id());
            fwd->par(id);
            fwd->waitm(q.waitm());
        } else {
            q.unlink_partner();
        }
    }
    // Then the kept records: a living partner who names another is no longer theirs.
    for (person* k : kept) {
        if (!k->live() || k->par() == -1 || k->id() == king) continue;
        const person* q = dns::find_person(k->par());
        if (q && dns::checklive(q->id()) && q->id() != king && q->par() != k->id()) k->unlink_partner();
    }
    // Last, the living who name a kept record that names someone else.
    for (auto& [id, owned] : dns::persons) {
        person& q = *owned;
        if (!q.live() || q.par() == -1) continue;
        const person* k = kept_with_id(kept, q.par());
        if (k && k->id() != king && k->par() != id) q.unlink_partner();
    }
}

}  // namespace record_merge
