// Row 15: a grown person living apart from a birth parent (tag 19) goes to that family, where the birth parent, or
// the grandparent who decides for a dead one, takes the person in or refuses. The ruler's own family is asked
// through an event; a parent who once refused may take the person in later, once childless.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace person_month {
namespace {

// The person takes the family of birth parent b (its surname, its place when it can move, its legal child).
void taken_in(person& p, int b) {
    p.removetag(19);
    p.changelastname(b);
    p.setfalo(b);
}

// Moves the person to pos when it is elsewhere; false when it lives elsewhere and cannot move.
bool moved_to(person& p, int pos) {
    if (p.pos() == pos) return true;
    if (!p.canmove(false)) return false;
    dns::changefamipos(p.id(), pos, true);
    return true;
}

// The partner of r does not stand in r's way: gone, or less influential.
bool free_of_partner(const person& r) { return !dns::checklive(r.par()) || r.eff >= dns::person_at(r.par()).eff; }

void living_parent_decides(person& p, person& b) {
    const int id = p.id();
    const int other = dns::sex(b.id()) == 4 ? p.fa() : p.mo();
    const bool old = b.age() >= 40 && b.livecdsnum() == 0;
    bool accept = old;
    if (b.getlove(other) >= 70) {
        if (free_of_partner(b)) {
            accept = true;
        } else if (static_cast<double>(draw()) < 0.1) {
            accept = !(b.cha() == 3 && !old);
        }
    }
    const int bid = b.id();
    if (accept) {
        dns::addgossip({113, bid});
        taken_in(p, bid);
        p.addhistory_with(b, {469, p.rejobint(false), id, b.rejobint(false), bid});
        dns::newbrosublo(bid, id);
        return;
    }
    p.rfa(bid);
    p.addlo(bid, -30, false, true);
    p.addhistory_with(b, {470, p.rejobint(false), id, b.rejobint(false), bid});
}

void grandparent_decides(person& p, person& b, person& g) {
    const int id = p.id();
    const int bid = b.id();
    if (b.livecdsnum() == 0 || g.eff < p.eff) {
        dns::addgossip({131, bid});
        const std::vector<int> record{471, p.rejobint(false), id, b.rejobint(false), bid};
        p.addhistory_with(b, record);
        g.addhistory(record);
        taken_in(p, bid);
        dns::newbrosublo(bid, id);
        return;
    }
    p.rfa(bid);
    p.addlo(g.id(), -30, false, true);
    const std::vector<int> record{472, p.rejobint(false), id, b.rejobint(false), bid};
    p.addhistory_with(b, record);
    g.addhistory(record);
}

// The grandparent who decides for a dead birth parent: the father, or the mother when she is alive and more
// influential (or the father is gone); -1 when neither lives.
int deciding_grandparent(const person& b) {
    if (dns::checklive(b.fa())) {
        if (dns::checklive(b.mo()) && dns::person_at(b.mo()).eff > dns::person_at(b.fa()).eff) return b.mo();
        return b.fa();
    }
    return dns::checklive(b.mo()) ? b.mo() : -1;
}

void first_approach(person& p) {
    if (p.fa() == p.fa0() && p.mo() == p.mo0()) return;
    int bid = -1;
    if (p.fa0() != -1 && p.fa0() != p.fa())
        bid = p.fa0();
    else if (p.mo0() != -1 && p.mo0() != p.mo())
        bid = p.mo0();
    if (bid == -1) return;
    person& b = dns::person_at(bid);
    const bool alive = dns::checklive(bid);
    person* g = nullptr;
    if (alive) {
        if (!moved_to(p, b.pos())) return;
    } else {
        const int gid = deciding_grandparent(b);
        if (gid == -1) return;
        g = &dns::person_at(gid);
        if (!moved_to(p, g->pos())) return;
    }
    const int king = dns::kingid();
    if (king != -1 && bid == king) {
        dns::addevent({57, p.id()});
        return;
    }
    if (king != -1 && b.mo() == king) {
        dns::addevent({58, p.id(), bid});
        return;
    }
    if (alive)
        living_parent_decides(p, b);
    else
        grandparent_decides(p, b, *g);
}

// A parent who refused, now without a living child and free of the partner's say, may yet take the person in.
void second_approach(person& p) {
    const int rid = p.rfa();
    if (!dns::checklive(rid) || (rid != p.fa0() && rid != p.mo0())) return;
    person& r = dns::person_at(rid);
    if (r.livecdsnum() != 0 || !free_of_partner(r)) return;
    const int id = p.id();
    r.addlo0(id, 30, true);
    if (p.eff < r.eff && chance(0.5)) {
        dns::addgossip({132, rid});
        r.addhistory_with(p, {475, r.rejobint(false), rid, p.rejobint(false), id});
        return;
    }
    dns::addgossip({113, rid});
    r.addhistory_with(p, {476, r.rejobint(false), rid, p.rejobint(false), id});
    taken_in(p, rid);
    dns::newbrosublo(rid, id);
}

}  // namespace

month_step birth_family(person& p, month_context&) {
    if (!p.tags.contains(19) || p.age() < 18 || p.age() > 46) return month_step::go_on;
    if (p.rfa() == -1)
        first_approach(p);
    else
        second_approach(p);
    return month_step::go_on;
}

}  // namespace person_month
