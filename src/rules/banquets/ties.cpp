// Ties from the past at a banquet: family of an earlier life searching for or recognising a guest, the patron of a
// false identity, and persons a guest once saved turning to the guest.
#include "rules/banquets/outcome.h"
#include "rules/world/impostors.h"
#include "world/dns.h"
#include "world/kinship.h"
#include "world/person_marks.h"

namespace banquet_outcome {
namespace {

// A relative of g's earlier record o searches for a parted child, or recognises g; true once one recognised g.
bool relative_meets(const context& c, person& g, person& o, person& r) {
    if (!at_banquet(r.id()) || r.getloyalty(o.id()) < 40 || r.age() < 10 || r.tags.contains(13)) return false;
    const bool parted = (o.flags.contains(mark::sent_away) || o.flags.contains(mark::twin_born_apart) || o.flags.contains(mark::exchanged_at_birth)) && !o.flags.contains(mark::swap_set_right);
    if (parted) {
        if (r.lookinto() == -1 && below(0.05f)) {
            r.lookinto(o.id());
            r.addhistory(with_fields(568, r, c, title_pair(g)));
        } else if (below(0.1f)) {
            lo(r, g.id(), whole(30, 59));
            r.addhistory(with_fields(569, r, c, title_pair(g)));
        }
        return false;
    }
    if (g.flags.contains(mark::found_by_family) || g.flags.contains(mark::refused_by_family)) return false;  // already found
    if (!g.flags.contains(mark::false_parents) && !g.flags.contains(mark::continues_one_who_left)) return false;
    std::vector<int> tail = title_pair(g);
    tail.insert(tail.end(), {o.rejobint(false), o.id()});
    r.addhistory_with(g, with_fields(581, r, c, tail));
    dns::findlostmemoryp(r, g, o);
    r.addflag(mark::banquet_tie);
    g.addflag(mark::banquet_tie);
    return true;
}

void lost_relatives(const context& c, person& g) {
    if (g.oid() == -1 || g.age() < 5) return;
    person* o = guest(g.oid());
    if (!o) return;
    for (int rid : dns::getfamiold(o->id(), false, true)) {
        person* r = guest(rid);
        if (r && relative_meets(c, g, *o, *r)) return;
    }
}

void false_identity_patron(const context& c, person& g) {
    if (!g.flags.contains(mark::placed_with_patron) && !g.flags.contains(mark::placed_with_cool_patron)) return;
    person* patron = at_banquet(g.ben()) ? guest(g.ben()) : nullptr;
    if (!patron) return;
    g.addflag(mark::banquet_tie);
    patron->addflag(mark::banquet_tie);
    g.refakeben(patron->id(), c.kind, c.title, c.host);
}

// Of those g saved who are here, each may be moved; the last one moved turns to g.
void saved_ones(const context& c, person& g) {
    person* chosen = nullptr;
    const std::vector<int> saved = g.didsave;
    for (int sid : saved) {
        if (!at_banquet(sid)) continue;
        person* s = guest(sid);
        if (s && below(0.5f) && !s->flags.contains(mark::banquet_tie)) chosen = s;
    }
    if (chosen) chosen->reben(g.id(), c.kind, c.title, c.host);
}

}  // namespace

bool ties_from_past(const context& c, person& g) {
    if (c.kind == 0) return false;
    lost_relatives(c, g);
    false_identity_patron(c, g);
    saved_ones(c, g);
    return false;
}

}  // namespace banquet_outcome
