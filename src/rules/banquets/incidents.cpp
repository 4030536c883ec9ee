/*
 * Stages what happens among a banquet's guests in two steps that meet in shared globals.
 * creatpartyevent scans partyp in list order and, once it has fitting actors, appends their ids to
 * partype and stores the code in partyevent. partyeventresult then reads those actors back by
 * position and changes records, histories, loyalty, love and gossip. Codes 8, 9, 12 and 13 have no
 * staging step and work straight from partyp or partycontent. Because actors are appended but read
 * from position 0, partype has to be empty when an incident is staged.
 */
#include "rules/banquets/incidents.h"

#include <utility>
#include <vector>

#include "platform/random.h"
#include "rules/justice/family_answer.h"
#include "rules/justice/petitions.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"

namespace dns {
namespace {

bool below(float p) { return platform::rand01() < p; }

// One of the wedding couple of a kind-7 banquet.
bool of_couple(int id) {
    // The size test comes first because it guards the reads of elements 2 and 3; a shorter content
    // or another kind has no couple, so the answer is false.
    const auto& c = partycontent;
    return c.size() > 3 && c[0] == 7 && (id == c[2] || id == c[3]);
}

bool aged(const person& p, int lo, int hi) { return p.age() >= lo && p.age() <= hi; }

// A guest walking into an affair or a tryst: grown, not of the couple, not of the inner palace.
bool may_stray(int id, const person& a) { return !of_couple(id) && a.age() >= 18 && !a.ishougong(); }

// The third actor of incidents 1 and 2: a schemer cold toward A; -1 when nobody is.
int slighter(int a, int b, int min_age, int max_age) {
    for (int id : partyp) {
        if (id == a || id == b) continue;
        const person& c = person_at(id);
        // The roll stands last, so it is drawn just for guests who pass the other tests. Each of
        // them gets a separate roll in list order: with ten candidates the chance that somebody is
        // chosen is about 1 - 0.95^10, or 40 percent.
        if (aged(c, min_age, max_age) && c.getloyalty(a) <= 9 && c.blacknum() >= 30 && below(0.05f)) return id;
    }
    return -1;
}

// The order of the ids is a contract with the resolvers: 0 is A, 1 is B, 2 is the slighter. A
// slighter of -1 is stored too, so that codes 1 and 2 have an element at position 2 to read.
void set_up(std::vector<int> actors, int code) {
    partype.insert(partype.end(), actors.begin(), actors.end());
    partyevent = code;
}

void match_proposed() {
    int a = -1;
    for (int id : partyp) {
        const person& p = person_at(id);
        // Marriageability is asked of A alone here. B is picked without it, and resolve_match
        // tests both later, which is how a proposal can end in refusal.
        if (p.canmarry(true) && aged(p, 15, 29) && !p.checkpreg(true) && below(0.1f) && !of_couple(id)) {
            a = id;
            break;
        }
    }
    if (a == -1) return;
    int b = -1;
    for (int id : partyp) {
        if (id == a) continue;
        const person& p = person_at(id);
        if (aged(p, 16, 29) && !p.checkpreg(true) && below(0.05f) && !of_couple(id)) {
            b = id;
            break;
        }
    }
    // Nothing has been written up to this point, so a missing partner leaves partype and
    // partyevent as they were.
    if (b == -1) return;
    set_up({a, b, slighter(a, b, 15, 29)}, 1);
}

// A guest A who may stray and the first of A's loves B for which takes(A, B, A's love) holds: the first such
// guest, or with keep_last the last. {-1, -1} when none.
template <typename Test>
std::pair<int, int> straying_pair(bool keep_last, Test takes) {
    // takes may roll dice, so it runs once per love entry until the first hit. With keep_last, a
    // later guest who finds nobody leaves the earlier pair standing.
    std::pair<int, int> found{-1, -1};
    for (int id : partyp) {
        person& p = person_at(id);
        if (!may_stray(id, p)) continue;
        for (const auto& [bid, value] : p.love)
            if (takes(p, bid, value)) {
                found = {id, bid};
                break;
            }
        if (found.first != -1 && !keep_last) break;
    }
    return found;
}

void affair_found_out() {
    const int king = kingid();
    const auto [a, b] = straying_pair(false, [&](person& p, int bid, int value) {
        // checklive has to come before person_at, since a love entry may name somebody who is no
        // longer living. B need not be in partyp; being at A's place is enough.
        if (value < 70 || bid == king || !checklive(bid)) return false;
        person& q = person_at(bid);
        if (q.ishougong() || bid == p.par() || p.pos() != q.pos() || q.age() < 18 || p.sex() == q.sex() ||
            of_couple(bid))
            return false;
        // Love returned at 70 or more settles it, 50 to 69 gets one chance in ten, and less fails:
        // 70 passes, 55 has to roll, 49 is out.
        const int back = q.getlove(p.id());
        return back > 69 || (back >= 50 && below(0.1f));
    });
    if (a == -1) return;
    set_up({a, b, slighter(a, b, 15, 1000)}, 2);
}

// Unlike the affair, every guest who finds a lover replaces the pair found before.
void lovers_meet() {
    const int king = kingid();
    const auto [a, b] = straying_pair(true, [&](person& p, int bid, int value) {
        person* q = find_person(bid);
        // The null test leads because the other tests read through q. A's own partner is allowed
        // here while waitm is 1 or more, whereas affair_found_out refuses the partner outright.
        if (!q || q->age() < 18 || value < 70 || bid == king || p.sex() == q->sex() || !checklive(bid) ||
            p.pos() != q->pos() || q->ishougong() || (bid == p.par() && p.waitm() < 1))
            return false;
        return q->getlove(p.id()) >= 70 && below(0.1f) && !of_couple(bid);
    });
    if (a == -1) return;
    set_up({a, b}, 3);
}

void gifted_stands_out() {
    // Starting from 0 with a strict comparison means that guests without a skill1 above 0 are
    // passed over, and if there is nobody else no incident is staged.
    int best = 0;
    int pick = -1;
    for (int id : partyp) {
        const person& p = person_at(id);
        // The best is kept whole, so a later 50.3 still replaces an earlier 50.7.
        if (p.skill1() > static_cast<float>(best) && p.age() <= 36) {
            pick = id;
            best = static_cast<int>(p.skill1());
        }
    }
    if (pick != -1) set_up({pick}, 10);
}

// The banquet's kind, host and host title as the records carry them.
struct banquet_fields {
    // A host of -1 means nobody; host_person then gives null, which callers must test before use.
    int kind, host, title;
    person* host_person() const { return host == -1 ? nullptr : &person_at(host); }
};

// Needs a content of at least two elements. The title is 0 when there is no host, which avoids
// looking up person -1.
banquet_fields fields() {
    const int host = checked_at(partycontent, 1, "banquet host");
    return {checked_at(partycontent, 0, "banquet kind"), host, host == -1 ? 0 : person_at(host).rejobint(false)};
}

int title(const person& p) { return p.rejobint(false); }

person& actor(size_t i) { return person_at(checked_at(partype, static_cast<long long>(i), "incident actor")); }
// For a position that may hold -1, such as the slighter's; actor would try to look that person up.
int actor_id(size_t i) { return checked_at(partype, static_cast<long long>(i), "incident actor"); }

// The host loses face for what happened under the host's roof (reason 2 a match refused or made, 3 an affair).
void host_loses_face(const banquet_fields& f, int reason, int gossip) {
    person* h = f.host_person();
    // Without a host the gossip is skipped along with the loss and the history row.
    if (!h) return;
    h->pre(h->pre() - 2.0f);
    h->addhistory({103, f.kind, f.title, f.host, reason});
    addgossip({gossip, f.host});
}

void resolve_match(const banquet_fields& f) {
    person& a = actor(0);
    person& b = actor(1);
    const int c = actor_id(2);
    // Holds the row without its leading type, so that both outcomes share one layout: a match
    // gives 105, then B's title and id, the kind, the host's title and id, then A's title and id.
    const std::vector<int> record{title(b), b.id(), f.kind, f.title, f.host, title(a), a.id()};
    auto both = [&](int type) {
        std::vector<int> r{type};
        r.insert(r.end(), record.begin(), record.end());
        a.addhistory_with(b, r);
    };
    if (a.canmarry(true) && b.canmarry(true) && a.checkcanlove(b.id(), false)) {
        both(105);
        premarry(a.id(), b.id(), true);
        addgossip({2, a.id(), b.id()});
    } else {
        both(107);
        addgossip({1, a.id(), b.id()});
        // A refusal takes pre from A alone; love for B grows just when checkfallin agrees, while
        // the loyalty change is unconditional.
        a.pre(a.pre() - 10.0f);
        a.addlo(b.id(), 30, false, true);
        if (a.checkfallin(b.id(), false)) a.addlove(b.id(), 50, false);
    }
    if (c != -1) {
        person& cp = person_at(c);
        // The coin decides whether A resents C; the gossip about the two spreads either way.
        if (below(0.5f)) {
            a.addhistory_with(cp, {108, title(a), a.id(), title(cp), c});
            a.addlo(c, -50, false, true);
            checkfamiapply0(16, a.id(), c, false, false);
        }
        addgossip({50, a.id(), c});
    }
    // Reached after a match as well as a refusal, so the host pays in both cases.
    host_loses_face(f, 2, 0);
}

// An attendant caught in the affair loses the post and most standing.
void dismiss_attendant(person& x) {
    if (x.job() != 9) return;
    x.job(0);
    // jobp keeps its own entry of ids under job 9, so the id must leave it together with the job
    // field or the two would disagree.
    if (auto* attendants = jobp.find(9)) attendants->erase(x.id());
    x.pre(x.pre() - 70.0f);
    x.addhistory({208, x.id()});
    addgossip({3, x.id()});
}

void resolve_affair(const banquet_fields& f) {
    person& a = actor(0);
    person& b = actor(1);
    const int c = actor_id(2);
    a.addhistory_with(b, {109, title(b), b.id(), title(a), a.id(), f.kind, f.title, f.host});
    a.pre(a.pre() - 10.0f);
    b.pre(b.pre() - 10.0f);
    if (below(0.5f)) {
        a.addlove(b.id(), 10, false);
    } else {
        a.addlove(b.id(), -10, true);
        a.addhistory({846, a.id()});
    }
    // A B who was staged on the one-in-ten chance, say with love 55, turns against A here and
    // loses both love and loyalty; at 70 the love grows by 10 instead.
    if (b.getlove(a.id()) <= 69) {
        b.addlove(a.id(), -30, true);
        a.addhistory({847, b.id(), a.id()});
        b.addlo(a.id(), -50, false, true);
    } else {
        b.addlove(a.id(), 10, false);
    }
    check10apply0(9, a.id());
    check10apply0(9, b.id());
    a.cheat(0, b.id());
    b.cheat(0, a.id());
    addgossip({4, a.id(), b.id()});
    // For somebody with job 9 this loss of 70 comes on top of the 10 already taken above.
    dismiss_attendant(a);
    dismiss_attendant(b);
    // Unknown parents are -1, so they are excluded first; otherwise two people with no recorded
    // parent would count as siblings.
    if ((a.mo() != -1 && a.mo() == b.mo()) || (a.fa() != -1 && a.fa() == b.fa())) {
        const bool elder_man = (a.sex() == 3 && b.isoldthan(a.id())) || (b.sex() == 3 && a.isoldthan(b.id()));
        // A is looked at before B, so if both carry tag 21 just A's is recorded and removed.
        person* false_child = a.tags.contains(21) ? &a : (b.tags.contains(21) ? &b : nullptr);
        if (false_child) {
            a.addhistory_with(b, {628, elder_man ? 56 : 55, a.getfa(), false_child->id()});
            false_child->removetag21();
        }
        addgossip({81, a.id(), b.id()});
    }
    if (c != -1) {
        person& cp = person_at(c);
        if (below(0.5f)) {
            a.addhistory_with(cp, {111, title(a), a.id(), title(cp), c});
            a.addlo(c, -50, false, true);
        }
        addgossip({82, a.id(), b.id(), c});
    }
    host_loses_face(f, 3, 5);
    getpreg(a, b, 1);
}

void resolve_lovers(const banquet_fields& f) {
    person& a = actor(0);
    person& b = actor(1);
    a.addhistory_with(b, {112, title(b), b.id(), title(a), a.id(), f.kind, f.title, f.host});
    a.addlove(b.id(), 30, false);
    b.addlove(a.id(), 30, false);
    // The two draws are separate, so A and B may gain different amounts of loyalty.
    a.addlo(b.id(), platform::rand_range(10, 30), false, true);
    b.addlo(a.id(), platform::rand_range(10, 30), false, true);
    getpreg(a, b, 1);
    addgossip({83, a.id(), b.id()});
}

void resolve_gifted(const banquet_fields& f) {
    person& p = actor(0);
    p.addhistory({125, title(p), p.id(), f.kind, f.title, f.host});
    p.pre(p.pre() + 2.0f);
    partywiner = p.id();
    addgossip({6, p.id()});
}

// The young guest (36 or less) with the best skill, the first of equals; -1 when no skill is above 0.
int contest_winner(bool second_skill) {
    // Kept as a float, unlike in gifted_stands_out, so 50.7 holds against a later 50.3.
    float best = 0.0f;
    int winner = -1;
    for (int id : partyp) {
        const person& p = person_at(id);
        const float skill = second_skill ? p.skill1() : p.skill0();
        if (skill > best && p.age() <= 36) {
            best = skill;
            winner = id;
        }
    }
    return winner;
}

// Contests 8 and 9: the host's record, the winner's record, prestige and the banquet's win.
int skill_contest(const banquet_fields& f, bool second_skill, int host_type, int winner_type, int gossip) {
    const int w = contest_winner(second_skill);
    // With no winner nothing is recorded and partywiner keeps its earlier value. The host is not
    // barred from winning, and then receives both rows.
    if (w == -1) return -1;
    person& wp = person_at(w);
    if (person* h = f.host_person()) h->addhistory({host_type, f.title, f.host, title(wp), w});
    wp.addhistory({winner_type, title(wp), w, f.title, f.host});
    wp.pre(wp.pre() + 2.0f);
    partywiner = w;
    addgossip({gossip, w});
    return w;
}

// Contest 13: as 9, but the co-host J who comes out best takes nothing; J and the winner grow closer.
int cohost_contest(const banquet_fields& f) {
    const int j = checked_at(partycontent, 2, "co-host");
    const int w = contest_winner(false);
    // A winning co-host is still returned, so the caller learns the result although no record,
    // prestige or partywiner changes.
    if (w == -1 || w == j) return w;
    person& jp = person_at(j);
    person& wp = person_at(w);
    const std::vector<int> record{132, title(wp), w, j};
    jp.addhistory(record);
    wp.addhistory(record);
    if (person* h = f.host_person()) h->addhistory(record);
    wp.pre(wp.pre() + 2.0f);
    partywiner = w;
    jp.addlo(w, 10, false, true);
    wp.addlo(j, 10, false, true);
    addgossip({8, w});
    return w;
}

// Contest 12: the object the child of the first birthday grasps.
int child_grasps() {
    person& v = person_at(checked_at(partycontent, 2, "child"));
    // This number is what the contest returns, in place of the winner's id that the other contests
    // give.
    const int n = platform::rand_range(2, 8);
    v.addhistory({136, title(v), v.id(), n});
    addgossip({10, v.id()});
    return n;
}

}  // namespace

// A result of 0 means the kind has no contest; passing it on to partyeventresult does nothing.
int contest_of_kind(int kind) {
    switch (kind) {
        case 4: return 8;
        case 5: return 13;
        case 6: return 9;
        case 10: return 12;
        default: return 0;
    }
}

// A known code may still find no actors, so partyevent, not the call itself, tells whether
// something was staged.
void creatpartyevent(int code) {
    switch (code) {
        case 1: match_proposed(); break;
        case 2: affair_found_out(); break;
        case 3: lovers_meet(); break;
        case 10: gifted_stands_out(); break;
        default: break;
    }
}

// Incidents return 0, contests 8, 9 and 13 the winner's id or -1, and 12 the number grasped. Codes
// 1, 2, 3 and 10 need their actors in partype beforehand.
int partyeventresult(int n) {
    switch (n) {
        case 1: resolve_match(fields()); return 0;
        case 2: resolve_affair(fields()); return 0;
        case 3: resolve_lovers(fields()); return 0;
        case 10: resolve_gifted(fields()); return 0;
        case 8: return skill_contest(fields(), true, 130, 131, 7);
        case 9: return skill_contest(fields(), false, 134, 135, 9);
        case 13: return cohost_contest(fields());
        case 12: return child_grasps();
        default: return 0;
    }
}

}  // namespace dns
