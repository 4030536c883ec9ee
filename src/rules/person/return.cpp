// The return of a person: one record (self, the one that continues) absorbs another (the one retired), with a
// rule for every conflict between what the two hold. Slots, maps and mirrors are written directly.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/random.h"
#include "rules/person/partner_links.h"
#include "rules/person/record_copies.h"
#include "rules/world/offices.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person_marks.h"

namespace {

// Tags a continuing record takes from, or loses with, the record it absorbs (19 is not among them).
constexpr std::array<int, 20> inherited_tags{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20};

using record_copy::write_love;
using record_copy::write_loyalty;

bool in(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void tell(std::initializer_list<person*> to, const std::vector<int>& record) {
    for (person* p : to) p->addhistory(record);
}

// Whether a child of parent other than self is living and holds palace rank pjob.
bool sibling_holds(int parent, int self, int pjob) {
    const person* p = dns::find_person(parent);
    if (!p) return false;
    for (int c : p->cds)
        if (c != self && dns::checklive(c) && dns::person_at(c).pjob() == pjob) return true;
    return false;
}

// A second heir of the same standing steps down.
void settle_clan_rank(person& s) {
    const int self = s.id();
    const int king = dns::kingid();
    if (s.pjob() == 15) {
        if ((s.fa() != -1 && sibling_holds(s.fa(), self, 15)) || (s.mo() != -1 && sibling_holds(s.mo(), self, 15)))
            s.pjob(17);
    } else if (s.pjob() == 9) {
        if (s.mo() != king)
            s.pjob(17);
        else if (sibling_holds(king, self, 9))
            s.pjob(13);
    }
}

// Seats of a post or rank (0: unlimited, also for codes without a row).
int post_seats(int job) {
    const auto* row = dns::jobstate.find(dns::rejobstate(job));
    return row ? (*row)[3] : 0;
}
int rank_seats(int pjob) {
    const auto* row = dns::pjobstate.find(pjob);
    return row ? (*row)[3] : 0;
}

// The rank a holder takes when the rank it brings has no seat left.
int overflow_rank(int pjob, bool mother_is_ruler) {
    if (pjob >= 1 && pjob <= 5) return 19;
    if (pjob == 9) return mother_is_ruler ? 13 : 17;
    if (pjob == 10) return 0;
    if (pjob >= 80 && pjob <= 89) return 86;
    if (pjob >= 90) return 96;
    if (pjob == 20) return 22;
    if (pjob == 21) return 23;
    return pjob;
}

void changemarrypjob_if_married(person& s) {
    if (s.waitm() < 1 && dns::checklive(s.par())) dns::changemarrypjob(s, dns::person_at(s.par()));
}

// Love and loyalty held by and toward the continuing record.
void merge_relations(person& s, person& x, bool rememory, const std::vector<int>& family) {
    const int sid = s.id();
    const int xid = x.id();
    if (rememory) {
        // Kept where S already feels as strongly in that direction; an entry of 0 is never raised.
        auto takes = [](const int* own, int v) { return !own || (*own >= 1 && *own < v) || (v < *own && *own <= 0); };
        for (const auto& [k, v] : x.love)
            if (takes(s.love.find(k), v)) write_love(s, k, v);
        for (const auto& [k, v] : x.loyalty)
            if (takes(s.loyalty.find(k), v)) write_loyalty(s, k, v);
    } else {
        record_copy::replace_love(s, x.love);
        record_copy::replace_loyalty(s, x.loyalty);
    }

    for (const auto& [k, v] : x.relove) {
        if (const int* own = s.relove.find(k); own && *own >= v) continue;
        person* other = dns::find_person(k);
        if (v >= 70 && in(family, k)) {
            s.relove.set(k, 69);
            if (other) {
                other->setfeeling(other->love, sid, 69);
                tell({other, &s}, {572, k, xid});
            }
        } else {
            s.relove.set(k, v);
            if (other) other->setfeeling(other->love, sid, v);
        }
    }
    for (const auto& [k, v] : x.reloyalty) {
        const int* own = s.reloyalty.find(k);
        if (own && !((*own >= 0 && *own < v) || (v < *own && *own < 0))) continue;
        s.reloyalty.set(k, v);
        if (person* other = dns::find_person(k)) other->setfeeling(other->loyalty, sid, v);
    }

    // No love within the family.
    for (const auto& [k, v] : record_copy::fresh(s.love)) {
        if (v < 70 || !in(family, k)) continue;
        write_love(s, k, 69);
        if (person* other = dns::find_person(k)) tell({other, &s}, {572, sid, k});
    }
}

// The partners of the two records.
void merge_partners(person& s, person& x) {
    const int sid = s.id();
    const int xid = x.id();
    const int king = dns::kingid();
    const int p = x.par();
    const int q = s.par();
    if (!dns::checklive(p)) return;
    person& pp = dns::person_at(p);
    const bool x_married = x.waitm() < 1;
    const int kind = x_married ? 2 : 1;
    const int hurt = x_married ? -50 : -30;

    if (!dns::checklive(q)) {
        s.par(p);
        s.waitm(x.waitm());
        if (pp.par() == xid) pp.par(sid);
        if (p == king) s.pjob(x.pjob());
        return;
    }
    person& qq = dns::person_at(q);
    // The partner left behind is talked about, told, and resents both records.
    auto left_behind = [&](person& who, const std::vector<int>& record, int amount) {
        dns::addgossip({118, who.id()});
        tell({&s, &x, &who}, record);
        who.addlo0(xid, amount, true);
        who.addlo(sid, amount, false, true);
    };

    if (q == king) {  // S stays with the ruler
        left_behind(pp, {578, xid, p, kind}, hurt);
        if (x_married)
            x.breakmarry(true);
        else
            x.breakpremarry(true);
    } else if (p == king) {  // S joins the ruler
        left_behind(qq, {579, xid, q, kind}, hurt);
        if (x_married)
            s.breakmarry(false);
        else
            s.breakpremarry(false);
        s.par(king);
        // The wedding still waits where X was only betrothed (the break above cleared S's wait).
        s.waitm(x.waitm());
        if (pp.par() == xid) pp.par(sid);
        if (x_married) s.pjob(x.pjob());
    } else if (!x_married) {
        left_behind(pp, {573, xid, p}, -30);
        x.breakpremarry(true);
    } else if (s.waitm() < 1) {
        const bool leaves_for_x_partner =
            x.getlove(p) > 69 && (x.tags.contains(11) || platform::rand01() < 0.3f);
        if (leaves_for_x_partner) {
            left_behind(qq, {574, xid, p, q}, -50);
            s.breakmarry(false);
            s.par(p);
            pp.par(sid);
        } else if (qq.eff >= pp.eff) {
            left_behind(pp, {575, xid, p}, -50);
            x.breakmarry(true);
        } else {
            left_behind(qq, {580, xid, p, q}, -50);
            s.breakmarry(true);
            s.par(p);
            pp.par(sid);
        }
    } else {  // X married, S only betrothed
        left_behind(qq, {576, xid, p, q}, -30);
        s.breakpremarry(true);
        s.par(p);
        pp.par(sid);
        s.waitm(0);
    }
}

// Holders of a rank as persons: S is counted once however often it is listed, and X, who is S under its
// former record, is not counted beside it.
int rank_holders(const std::vector<int>& holders, int sid, int xid) {
    int n = 1;  // S
    for (size_t i = 0; i < holders.size(); ++i) {
        const int h = holders[i];
        if (h == sid || h == xid) continue;
        if (std::find(holders.begin(), holders.begin() + static_cast<std::ptrdiff_t>(i), h) ==
            holders.begin() + static_cast<std::ptrdiff_t>(i))
            ++n;
    }
    return n;
}

// The continuing record takes its seat among the holders, if a seat is left.
void take_seats(person& s, int xid) {
    const int sid = s.id();
    if (s.job() != 0 && dns::jobcontain(s.job())) {
        auto& holders = dns::jobp.obtain(s.job());
        holders.add(sid);
        const int seats = post_seats(s.job());
        if (seats != 0 && static_cast<int>(holders.size()) >= seats) {
            holders.erase(sid);
            s.job(0);
        }
    }
    if (s.pjob() != 0 && dns::pjobcontain(s.pjob())) {
        auto& holders = dns::pjobp.obtain(s.pjob());
        // An index rebuild already lists S when it held the rank before.
        if (std::find(holders.begin(), holders.end(), sid) == holders.end()) holders.push_back(sid);
        const int seats = rank_seats(s.pjob());
        if (seats != 0 && rank_holders(holders, sid, xid) > seats) {
            holders.erase(std::find(holders.begin(), holders.end(), sid));
            const int to = overflow_rank(s.pjob(), s.mo() != -1 && s.mo() == dns::kingid());
            if (to != s.pjob()) s.pjob(to);
        }
    }
}

// One mentor for the continuing record.
void merge_mentors(person& s, person& x) {
    const int sid = s.id();
    const int xid = x.id();
    if (!dns::checklive(x.ma())) return;
    person& xm = dns::person_at(x.ma());
    if (!dns::checklive(s.ma())) {
        s.ma(xm.id());
        xm.apps.erase(xid);
        xm.apps.add(sid);
        return;
    }
    person& sm = dns::person_at(s.ma());
    if (xm.eff >= sm.eff) {
        sm.apps.erase(sid);
        s.ma(xm.id());
        xm.apps.erase(xid);
        xm.apps.add(sid);
    } else {
        tell({&x, &xm}, {577, xid, xm.rejobint(false), xm.id()});
        xm.apps.erase(xid);
        x.ma(-1);
    }
}

// Children, biological children and pupils follow the continuing record.
void merge_children(person& s, person& x) {
    const int sid = s.id();
    const int xid = x.id();
    const bool father = s.sex() == 3;
    if (x.par0() != -1) s.par0(x.par0());
    // The children and pupils may be dead records: each one rewired is marked so the save keeps it.
    for (int c : x.cds)
        if (person* child = dns::find_person(c)) {
            father ? child->fa(sid) : child->mo(sid);
            child->oc(true);
        }
    for (int c : x.cds0)
        if (person* child = dns::find_person(c)) {
            father ? child->fa0(sid) : child->mo0(sid);
            child->oc(true);
        }
    for (int c : s.cds0)
        if (person* child = dns::find_person(c)) {
            if (child->fa0() == xid) child->fa0(sid);
            if (child->mo0() == xid) child->mo0(sid);
            child->oc(true);
        }
    for (int a : x.apps)
        if (person* pupil = dns::find_person(a)) {
            pupil->ma(sid);
            pupil->oc(true);
        }
    for (int c : x.cds) s.cds.add(c);
    for (int c : x.cds0) s.cds0.add(c);
    for (int a : x.apps) s.apps.add(a);
    for (int c : x.cds) {
        person* child = dns::find_person(c);
        if (!child) continue;
        child->checkilove();
        for (int g : child->cds)
            if (person* grandchild = dns::find_person(g)) grandchild->checkilove();
    }
}

// The partner acknowledges the children it had refused.
void acknowledge_refused(person& s, person& x, int r) {
    if (!dns::checklive(r)) return;
    person& rr = dns::person_at(r);
    const int king = dns::kingid();
    for (int c : x.cds.items()) {
        person* child = dns::find_person(c);
        if (!child || !child->tags.contains(19) || (child->fa0() != r && child->mo0() != r)) continue;
        child->removetag(19);
        child->setfalo(r);
        if (r == king) child->pjob(13);
        if (rr.pjob() == 9 || rr.pjob() == 11 || rr.pjob() == 13 || rr.pjob() == 15) child->pjob(17);
        tell({child, &rr, &s}, {dns::checklive(c) ? 680 : 681, r, s.id(), c});
    }
}

}  // namespace

void person::setreturn(int id0, bool rememory) {
    person& s = *this;
    person& x = dns::person_at(id0);
    if (&x == this) throw game_error("setreturn: record " + std::to_string(id0) + " cannot absorb itself");
    const int sid = id();
    const int xid = id0;

    // Flag 73 would keep S absent until its next month, but S takes X's flags at the end, so S carries it
    // afterwards only when X did.
    oc(true);
    leave(false);
    addflag(mark::just_merged);
    x.oc(true);

    // What the returning life brings.
    age(x.age());
    ni[slot::skill0] = x.ni[slot::skill0];
    ni[slot::skill1] = x.ni[slot::skill1];
    pleadid(x.pleadid());
    blacknum(x.blacknum());
    ben(x.ben());
    pfami(x.pfami());
    if (x.ni[slot::pre] > ni[slot::pre]) ni[slot::pre] = x.ni[slot::pre];
    if (mourning() < 1) mourning(x.mourning());
    fr0(-1);
    fr1(-1);
    if (!onstar()) {
        const bool starred = x.onstar();
        x.onstar(false);
        if (starred) onstar(true);
    }

    // X's history continues under S.
    for (historyview record : x.history) record_copy::append_history(s, record);

    settle_clan_rank(s);
    const std::vector<int> family = dns::getfami(sid, true, false);

    merge_relations(s, x, rememory, family);

    // X's partner turns out to be of S's family: the couple is parted first.
    if (const int p = x.par(); dns::checklive(p) && in(family, p)) {
        person& pp = dns::person_at(p);
        if (x.getlove(p) > 69) x.setlove(p, 69);
        if (pp.getlove(xid) > 69) pp.setlove(xid, 69);
        dns::addgossip({87, xid, p});
        if (x.waitm() < 1) {
            tell({&x, &pp}, {609, xid, p});
            x.breakmarry(true);
        } else {
            tell({&x, &pp}, {608, xid, p});
            x.breakpremarry(true);
        }
    }

    // S's partner who moved on is no longer S's; the partner left now may acknowledge X's refused children.
    if (const int q = par(); dns::checklive(q) && dns::person_at(q).par() != sid && q != dns::kingid()) par(-1);
    const int r = par();

    // Partner, spouse ranks, seats and the higher rank.
    merge_partners(s, x);
    changemarrypjob_if_married(s);
    take_seats(s, x.id());
    changemarrypjob_if_married(s);
    if (x.jobl() >= 1 && (x.jobl() < jobl() || jobl() < 1) && !ishougong() && !isfori(false) && !isrebel()) {
        jobl(x.jobl());
        job(x.job());
        isgen(x.isgen());
    }

    merge_mentors(s, x);
    merge_children(s, x);
    acknowledge_refused(s, x, r);

    // Plain set writes: the effects of gaining a trait belong to the life that gained it.
    for (int t : inherited_tags) {
        if (x.tags.contains(t))
            tags.add(t);
        else
            tags.erase(t);
    }
    flags = record_copy::fresh(x.flags);

    // X forwards to S.
    x.addflag(mark::merged_away);
    x.toid(sid);
    toid(-1);
    x.live(false);
    for (auto& [pid, p] : dns::persons)
        if (p->par0() == xid) p->par0(sid);
    record_merge::settle_partners({&s}, {xid});
}
