// Marriages arranged at world level: betrothal, the wedding's host and route, the marriage, a sibling who takes a
// reluctant spouse's place, and conception.
#include "rules/world/marriages.h"

#include <algorithm>
#include <array>

#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/justice/petitions.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person_marks.h"

namespace {

// Ranks held only through a marriage; a new marriage starts without them.
constexpr std::array<int, 7> spouse_ranks{10, 12, 14, 16, 18, 84, 94};

template <typename Table>
bool listed(const Table& table, int value) {
    return std::find(table.begin(), table.end(), value) != table.end();
}

// An attendant who marries leaves the post and loses standing. Answers whether it did.
bool leave_attendant_post(person& p) {
    // Only the person's own job is cleared. The holder lists are the caller's task: premarry
    // erases the id from jobp, and cmarry passes the answer on so that marry_subjects recounts.
    if (p.job() != 9) return false;
    p.job(0);
    p.pre(p.pre() - 40.0f);
    p.addhistory({208, p.id()});
    return true;
}

// Likes: loyalty or love toward the other above 29.
bool likes(person& a, int b) { return a.getloyalty(b) > 29 || a.getlove(b) > 29; }

// The host of a wedding among the pair's parents and grandparents: present, loyal, at the pair's place, not in
// mourning, the most influential (only influence above 0 counts; the first of equals stays).
struct host_search {
    int host = -1;
    int best = 0;
    // The ruler is never chosen as host; this only lets marry fall back on the holder of rank 1.
    bool ruler_related = false;
};

// Negative loyalty toward either of the pair rules a relative out, while 0 passes. Being at the
// place of just one of them is enough. As only greater influence replaces the host, the order of
// the calls decides ties.
void consider_relative(host_search& s, int id, const person& a, const person& b, int king) {
    if (id == -1) return;
    if (id == king) {
        s.ruler_related = true;
        return;
    }
    if (!dns::checklive(id)) return;
    person& r = dns::person_at(id);
    if (r.getloyalty(a.id()) < 0 || r.getloyalty(b.id()) < 0) return;
    if (r.pos() != a.pos() && r.pos() != b.pos()) return;
    if (r.mourning() >= 1) return;
    if (r.eff > s.best) {
        s.best = r.eff;
        s.host = id;
    }
}

void consider_parents_of(host_search& s, int id, const person& a, const person& b, int king) {
    if (id == -1) return;
    // The parent only needs a record, not to be living, so grandparents are still reached through
    // a dead parent.
    const person* p = dns::find_person(id);
    if (!p) return;
    consider_relative(s, p->fa(), a, b, king);
    consider_relative(s, p->mo(), a, b, king);
}

// The acquaintance most loyal to the pair (50 or more) who can host: an adult at their place, not in mourning,
// not in love with either of them.
int loyal_acquaintance(person& a, person& b, int king) {
    int host = -1;
    // Starting at 49 makes 50 the lowest loyalty that passes. The value carries over from a's side
    // to b's, so someone with 60 toward b does not replace one with 60 toward a.
    int best = 49;
    for (person* side : {&a, &b})
        for (const auto& entry : side->reloyalty) {
            const int k = entry.first;
            if (k == king || !dns::checklive(k)) continue;
            person& p = dns::person_at(k);
            const int lo = p.getloyalty(side->id());
            if (lo <= best || p.age() < 18 || p.mourning() >= 1) continue;
            if (p.getlove(a.id()) >= 70 || p.getlove(b.id()) >= 70) continue;
            if (p.pos() != a.pos() && p.pos() != b.pos()) continue;
            best = lo;
            host = k;
        }
    return host;
}

// Of a standing that may ask the ruler for a banquet.
bool may_petition(const person& p) {
    return (p.jobl() >= 1 && p.jobl() <= 4) || listed(dns::apply2pjob, p.pjob());
}

// A subject marrying someone disgraced or a servant loses standing; the world talks.
void lose_standing(person& a, person& b) {
    // Both orders are tried, and a match ends the method, so a pair is never charged for both
    // disgrace and servitude. Two disgraced people do not match here and go on to the servant
    // test.
    for (auto [low, other] : {std::pair{&a, &b}, std::pair{&b, &a}})
        if (low->pjob() < 0 && other->pjob() >= 0) {
            other->pre(other->pre() - 10.0f);
            other->addhistory({517, low->pjob(), other->rejobint(false), other->id()});
            if (low->pjob() == -1) dns::addgossip({61, other->id()});
            if (low->pjob() == -2) dns::addgossip({62, other->id()});
            return;
        }
    const bool ja = a.isjian();
    const bool jb = b.isjian();
    if (ja == jb) return;
    person& servant = ja ? a : b;
    person& other = ja ? b : a;
    other.pre(other.pre() - 10.0f);
    other.addhistory({518, servant.job(), other.rejobint(false), other.id()});
    // The gossip kind is derived from the servant's job, so this has to run while that job is
    // still set; marry_subjects clears it only afterwards.
    dns::addgossip({57 + servant.job(), other.id()});
}

// Children of the more influential spouse who may resent the newcomer.
void stepchildren_resent(person& parent, person& step) {
    const int s = step.id();
    for (int c : parent.cds) {
        if (!dns::checklive(c)) continue;
        person& child = dns::person_at(c);
        // Children related to the newcomer by either kind of parent link do not react.
        if (child.fa() == s || child.mo() == s || child.fa0() == s || child.mo0() == s) continue;
        // blacknum works as a percentage: a child with 25 resents the newcomer in about one case
        // in four, and one with 0 never does.
        if (100.0f * platform::rand01() >= static_cast<float>(child.blacknum())) continue;
        child.addlo0(s, platform::rand_range(-30, -5), true);
        const std::vector<int> record{543, child.rejobint(false), c, s};
        child.addhistory(record);
        step.addhistory(record);
    }
}

// Order matters here: standing is judged on the old ranks and jobs, then spouse ranks are dropped
// before changemarrypjob runs, and servants lose their job last. With equal influence neither
// side's children are asked.
void marry_subjects(person& a, person& b, bool left_attendant_post) {
    a.par(b.id());
    b.par(a.id());
    a.dmaster();
    b.dmaster();
    a.waitm(0);
    b.waitm(0);
    a.addlo(b.id(), 30, false, true);
    b.addlo(a.id(), 30, false, true);
    a.addlove(b.id(), 40, false);
    b.addlove(a.id(), 40, false);

    lose_standing(a, b);
    if (a.eff > b.eff)
        stepchildren_resent(a, b);
    else if (b.eff > a.eff)
        stepchildren_resent(b, a);

    bool rebuild = left_attendant_post;
    for (person* p : {&a, &b})
        if (listed(spouse_ranks, p->pjob())) {
            p->pjob(0);
            rebuild = true;
        }
    dns::changemarrypjob(a, b);

    // When both can move, the less influential one does, and a moves on a tie. When neither can,
    // the couple stays in two places.
    if (a.pos() != b.pos()) {
        const bool a_may = a.canmove(false);
        const bool b_may = b.canmove(false);
        person* mover = nullptr;
        if (a_may && b_may)
            mover = b.eff < a.eff ? &b : &a;
        else if (a_may)
            mover = &a;
        else if (b_may)
            mover = &b;
        if (mover) dns::changefamipos(mover->id(), (mover == &a ? b : a).pos(), true);
    }

    for (person* p : {&a, &b})
        if (p->isjian()) {
            p->job(0);
            rebuild = true;
        }
    if (rebuild) dns::cpjobnum();
}

// s becomes first consort when the ruler has no other living partner. Otherwise s takes the lowest
// free rank from 2 to 5, or 19 when all four are held: with 2 and 3 taken, s gets 4. In that case
// the ruler's par keeps naming the earlier partner.
void marry_ruler(person& ruler, person& s) {
    int code;
    // A ruler betrothed to s has no other partner: s becomes the first consort.
    if (ruler.par() != s.id() && dns::checklive(ruler.par())) {
        int rank = 19;
        for (int r = 2; r <= 5; ++r)
            if (!dns::pjobcontain(r)) {
                rank = r;
                break;
            }
        s.addhistory({9, s.id(), s.rejobint(false), 10000 + rank});
        s.pjob(rank);
        code = 462;
    } else {
        ruler.par(s.id());
        s.pjob(1);
        ruler.addhistory({21, s.id()});
        s.addhistory({21, s.id()});
        code = 461;
    }
    // Has to come before jobl is reset below, since only someone who held a level gets this entry.
    if (s.jobl() > 0) s.addhistory({code, s.rejobint(false), s.id()});
    s.par(ruler.id());
    s.job(0);
    s.jobl(0);
    if (s.pos() != 0) {
        s.pos(0);
        dns::changefamipos(s.id(), 0, true);
    }
    // Both recounts wait until the rank, job and place of s are final. They run every time, which
    // is why this path needs no word on whether an attendant post was left.
    dns::cjobnum();
    dns::cpjobnum();

    ruler.waitm(0);
    s.waitm(0);
    ruler.addlo(s.id(), 30, false, true);
    s.addlo(ruler.id(), 30, false, true);
    ruler.addlove(s.id(), platform::rand_range(0, 50), false);
    s.addlove(ruler.id(), platform::rand_range(0, 50), false);
}

}  // namespace

namespace dns {

void premarry(int id1, int id2, bool showlog) {
    person& a = person_at(id1);
    person& b = person_at(id2);
    // Leaving the post does not touch jobp, so the id is taken out of the attendants' list here;
    // without that the list would still name someone whose job is 0.
    for (person* p : {&a, &b})
        if (leave_attendant_post(*p))
            if (auto* attendants = jobp.find(9)) attendants->erase(p->id());

    a.par(id2);
    b.par(id1);
    a.addlo(id2, 30, false, true);
    b.addlo(id1, 30, false, true);
    a.addlove(id2, 30, false);
    b.addlove(id1, 30, false);

    // A young pair marries when the younger one turns 19.
    const int younger = std::min(a.age(), b.age());
    // Counted in months: a younger partner of 15 gives 228 - 180 = 48, the four years up to 19.
    // From 18 on the wait is a flat 12.
    const int wait = younger < 18 ? 228 - 12 * younger : 12;
    a.waitm(wait);
    b.waitm(wait);

    if (showlog) {
        const std::vector<int> record{58, a.rejobint(false), id1, b.rejobint(false), id2};
        a.addhistory(record);
        b.addhistory(record);
    }

    // Tested after the gains above, so the gossip reflects feelings the betrothal has already
    // raised. The reluctant one is named first, and id1 when both are.
    const bool a_likes = likes(a, id2);
    const bool b_likes = likes(b, id1);
    if (a_likes && b_likes)
        addgossip({13, id1, id2});
    else if (!a_likes)
        addgossip({53, id1, id2});
    else
        addgossip({53, id2, id1});
}

// Finds a host and starts the wedding by petition or banquet; only a marriage with the ruler is
// concluded at once, with type 1 so that no sibling can step in. The third argument is ignored.
void marry(int id1, int id2, int, bool addev) {
    const int king = kingid();
    if (id1 == king || id2 == king) {
        cmarry(id1, id2, 1);
        return;
    }
    person& a = person_at(id1);
    person& b = person_at(id2);

    // Parents are asked before grandparents, and a's side before b's, so a grandparent hosts only
    // with more influence than every suitable parent.
    host_search search;
    consider_relative(search, a.fa(), a, b, king);
    consider_relative(search, a.mo(), a, b, king);
    consider_relative(search, b.fa(), a, b, king);
    consider_relative(search, b.mo(), a, b, king);
    consider_parents_of(search, a.fa(), a, b, king);
    consider_parents_of(search, a.mo(), a, b, king);
    consider_parents_of(search, b.fa(), a, b, king);
    consider_parents_of(search, b.mo(), a, b, king);

    int host = search.host;
    if (host == -1 && search.ruler_related)
        if (const auto* consorts = pjobp.find(1); consorts && !consorts->empty()) host = consorts->front();
    if (host == -1) host = loyal_acquaintance(a, b, king);
    // Without a host the pair stays betrothed; the monthly update tries again.
    if (host == -1) return;

    const person& h = person_at(host);
    // Any one of the three can supply the standing, but loyalty to the ruler and presence at place
    // 0 are asked of a alone, so the order of id1 and id2 can decide the route.
    if (addev && (may_petition(h) || may_petition(a) || may_petition(b)) && a.getloyalty(king) > 29 &&
        a.pos() == 0) {
        a.waitm(1);
        b.waitm(1);
        a.addflag(mark::marriage_decreed);
        b.addflag(mark::marriage_decreed);
        addapply(2, {7, host, id1, id2});
    } else {
        cparty({7, host, id1, id2}, a.pos(), true);
    }
    check10apply0(0, host);
}

void cmarry(int id1, int id2, int type) {
    // Pointers rather than references, because a sibling may take the place of either spouse
    // below.
    person* a = &person_at(id1);
    person* b = &person_at(id2);
    // Done before any exchange, so a spouse who is then replaced is also freed from the decree and
    // the waiting time.
    for (person* p : {a, b}) {
        p->removeflag(mark::marriage_decreed);
        p->waitm(0);
    }
    if (type == 0) {
        // b gets the chance to be replaced only when a was not, so at most one of the two changes.
        if (const int k = changemarry(*a, *b); k != -1)
            a = &person_at(k);
        else if (const int k0 = changemarry(*b, *a); k0 != -1)
            b = &person_at(k0);
    }

    bool left_attendant_post = false;
    for (person* p : {a, b}) {
        p->marryyear(0);
        // The call stands left of the ||; the other way round, a first attendant would
        // short-circuit it and the second would keep the post.
        left_attendant_post = leave_attendant_post(*p) || left_attendant_post;
    }

    const int king = kingid();
    if (id1 != king && id2 != king)
        marry_subjects(*a, *b, left_attendant_post);
    else if (a->id() == king)
        marry_ruler(*a, *b);
    else
        marry_ruler(*b, *a);
}

// Answers the id of the sibling who takes p1's place, or -1. Every test comes before the first
// change, so a refusal leaves both records as they were. The sibling gets only a history entry
// here; the marriage itself is left to cmarry.
int changemarry(person& p1, person& p2) {
    if (platform::rand01() > 0.4f) return -1;
    const int beloved = p1.findlove();
    // p1 must love someone other than p2 and feel less than 40 for p2.
    if (beloved == -1 || beloved == p2.id() || p1.getlove(p2.id()) > 39) return -1;

    person* sibling = nullptr;
    int best = 9999;
    for (int s : p1.getsisterswithage()) {
        person& c = person_at(s);
        if (c.eff < best && c.age() >= 18 && c.checkcanlove(p2.id(), false)) {
            best = c.eff;
            sibling = &c;
        }
    }
    // The least influential suitable sibling must be more than 100 below p1: with p1 at 500, 399
    // passes and 400 does not.
    if (!sibling || sibling->eff >= p1.eff - 100) return -1;
    // blacknum is a percentage again. Together with the first draw, a p1 with 30 goes through with
    // it in about 0.4 * 0.3 = 12 of 100 otherwise suitable cases.
    if (100.0f * platform::rand01() >= static_cast<float>(p1.blacknum())) return -1;

    p1.unlink_partner();
    p1.pre(p1.pre() - 10.0f);
    p2.addlo(p1.id(), -50, false, true);
    p2.addlove(p1.id(), -30, false);
    p1.didwife.add(p2.id());
    p2.didwife.add(p1.id());

    const int kin = p1.resisterrela(sibling->id());
    const std::vector<int> record{785, p1.rejobint(false), p1.id(), p2.rejobint(false), p2.id(), kin, sibling->id()};
    p1.addhistory(record);
    p2.addhistory(record);
    sibling->addhistory(record);
    addgossip({60, p1.id(), p2.id()});
    return sibling->id();
}

// Two draws must succeed, a fixed 0.2 and the carrier's own pregran: at 0.5 that makes about one
// in ten. Nothing is written until both have passed.
bool getpreg(person& p1, person& p2, int type) {
    if (static_cast<int>(liveperson.size()) >= peoplemax) return false;
    if (p1.age() < 18 || p2.age() < 18 || p1.checkpreg(true) || p2.checkpreg(true)) return false;
    if (platform::rand01() >= 0.2f) return false;

    // A child of the ruler never carries; otherwise the less influential one does (p1 on a tie).
    const int king = kingid();
    person* carrier;
    // The test against -1 keeps a person without a mother from matching when there is no ruler.
    if (p1.mo() == king && king != -1)
        carrier = &p2;
    else if (p2.mo() == king && king != -1)
        carrier = &p1;
    else
        carrier = p1.eff > p2.eff ? &p2 : &p1;
    person& other = carrier == &p1 ? p2 : p1;

    if (platform::rand01() >= carrier->pregran()) return false;
    carrier->par0(-1);
    carrier->addflag(mark::pregnancy_month1);
    if (type == 1) carrier->addflag(mark::other_parent_in_par0);
    // The other parent is named unless the two are already wed; a betrothed pair still has waitm
    // of 1 or more and counts as unwed. With par0 at -1 the child is taken to be the partner's,
    // which is how leaveperson reads it.
    if (carrier->par() != other.id() || carrier->waitm() >= 1) {
        carrier->addflag(mark::other_parent_in_par0);
        carrier->par0(other.id());
    } else {
        carrier->par0(-1);
    }
    return true;
}

}  // namespace dns
