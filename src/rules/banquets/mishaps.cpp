// A child lost at the midwinter court banquet, and the mishaps of gatherings: illness, harm, help and leaving.
#include "rules/banquets/outcome.h"
#include "rules/justice/family_answer.h"
#include "rules/person/departure.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person_marks.h"

namespace banquet_outcome {
namespace {

bool marked(const person& p) { return p.flags.contains(mark::banquet_outcome); }
bool aged(const person& p, int lo, int hi) { return p.age() >= lo && p.age() <= hi; }
// Without the -1 test, a person with no mo() would count as the ruler's child whenever kingid() is
// -1 too.
bool of_ruler(const person& p) { return p.mo() != -1 && p.mo() == dns::kingid(); }

// The first guest without an outcome for whom takes holds (it may draw), nullptr for none.
template <class F>
person* first_guest(F&& takes) {
    person* found = nullptr;
    // The mark is tested before takes runs, and the walk stops at the first success, so a draw
    // inside takes favours earlier guests: at 0.02 the second eligible guest is taken with 0.98 x
    // 0.02 = 0.0196.
    visit_guests([&](int, person* x) {
        if (!x || marked(*x) || !takes(*x)) return false;
        found = x;
        return true;
    });
    return found;
}

// The guest without an outcome scoring highest above 0 (the first of equals), nullptr for none.
template <class F>
person* best_guest(F&& score) {
    person* best = nullptr;
    int top = 0;
    visit_guests([&](int, person* x) {
        if (!x || marked(*x)) return false;
        if (const int s = score(*x); s > top) {
            top = s;
            best = x;
        }
        return false;
    });
    return best;
}

// The pair record [type, title of g, g, banquet fields, title of x, x] on g, then x.
void pair_record(int type, person& g, person& x, const context& c) {
    g.addhistory_with(x, with_fields(type, g, c, title_pair(x)));
}

// Someone answers for a lost child: the keeper of the palace gates, else the one of the inner gates.
void someone_answers(person& child) {
    const int head = dns::getbigboss(child.id());
    if (dns::getjobt(dns::person_at(head).job()) == 11) return;
    int holder = dns::rejobp(140);
    if (holder == -1) holder = dns::rejobp(153);
    if (holder != -1) dns::checkfamiapply0(25, child.id(), holder, false, false);
}

void parents_grieve(person& child) {
    for (int qid : {child.fa(), child.mo()}) {
        if (!dns::checklive(qid)) continue;
        person& q = dns::person_at(qid);
        q.blacknum(q.blacknum() + whole(0, 29));
        // The draw comes first, so a random number is used up even when tag 2 makes record 181
        // certain.
        if (below(0.4f) || q.tags.contains(2)) {
            q.addtag(17);
            q.addhistory(titled(181, q, {child.id()}));
        } else {
            q.addhistory(titled(182, q, {child.id()}));
        }
        // clear_marks reaches the banquet's guests alone; a mark on a parent who stayed away would
        // remain and shut that person out of later outcomes.
        if (at_banquet(qid)) q.addflag(mark::banquet_outcome);
    }
}

void ill_and_cared_for(person& g, const context& c, float r2) {
    // mishaps has already marked g, so the search cannot return g. The carer is the guest g loves
    // most, else the one g is most loyal to; when nobody scores above 0, nothing is recorded but g
    // stays marked.
    person* x = best_guest([&](person& x) { return g.getlove(x.id()); });
    if (!x) x = best_guest([&](person& x) { return g.getloyalty(x.id()); });
    if (!x) return;
    x->addflag(mark::banquet_outcome);
    lo(*x, g.id(), whole(30, 59));
    dns::addgossip({31, g.id(), x->id()});
    int severity = 3;
    // r2 is the draw that led here, so it is below 0.25: under 0.02 gives severity 1, under 0.04
    // severity 2, the rest 3. A draw of 0.03 adds tags 15 and 17 and raises blacknum by 0 to 29.
    if (r2 < 0.04f) {
        severity = r2 < 0.02f ? 1 : 2;
        g.addtag(severity == 1 ? 14 : 15);
        g.addtag(17);
        g.blacknum(g.blacknum() + whole(0, 29));
    } else {
        g.addtag(17);
    }
    std::vector<int> tail = title_pair(*x);
    tail.push_back(severity);
    g.addhistory_with(*x, with_fields(183, g, c, tail));
    if (x->checkfallin(g.id(), false)) x->addlove(g.id(), 50, false);
}

void harm_by_chance(person& g, const context& c) {
    person* x = first_guest([](person& x) { return aged(x, 15, 35) && below(0.02f); });
    if (!x) return;
    g.addtag(17);
    x->addflag(mark::banquet_outcome);
    lo(g, x->id(), -50);
    // One draw picks both record and gossip so that they agree: 189 goes with 32, 191 with 29.
    const bool first = below(0.5f);
    pair_record(first ? 189 : 191, g, *x, c);
    dns::addgossip({first ? 32 : 29, g.id(), x->id()});
}

void harm_by_enemy(person& g, const context& c) {
    person* x = first_guest([&](person& x) { return aged(x, 5, 35) && x.getloyalty(g.id()) < 0 && below(0.1f); });
    if (!x) return;
    g.addtag(17);
    x->addflag(mark::banquet_outcome);
    lo(g, x->id(), -80);
    pair_record(193, g, *x, c);
    dns::addgossip({33, g.id(), x->id()});
    dns::checkfamiapply0(16, g.id(), x->id(), false, true);
}

void admirer_helps(person& g, const context& c) {
    person* x = best_guest([&](person& x) { return x.getlove(g.id()); });
    // A guest under 15 scores 0, which best_guest never picks, so the young can help out of love
    // but not out of loyalty.
    if (!x) x = best_guest([&](person& x) { return x.age() >= 15 ? x.getloyalty(g.id()) : 0; });
    if (!x) return;
    x->addflag(mark::banquet_outcome);
    lo(g, x->id(), 30);
    const bool first = below(0.5f);
    pair_record(first ? 194 : 195, g, *x, c);
    dns::addgossip({first ? 34 : 35, g.id(), x->id()});
    if (g.checkfallin(x->id(), false)) g.addlove(x->id(), 50, false);
}

void leaves(person& g, const context& c) {
    const int k = whole(0, 2);
    g.addhistory(with_fields(157, g, c, {k}));
    dns::depart(g);
    g.addflag(mark::left_reachable);
    // k names the reason in the record and in the flag alike, so the three marks from left_reason3
    // on must have consecutive values.
    g.addflag(mark::left_reason3 + k);
    const int e = g.geten();
    if (e == -1) return;
    lo(g, e, -50);
    g.addhistory(titled(483, g, title_pair(dns::person_at(e))));
    dns::checkfamiapply0(16, g.id(), e, false, false);
    dns::addgossip({78, g.id(), e});
}

}  // namespace

bool lost_child(const context& c, person& g) {
    if (c.kind != 0 || !aged(g, 4, 9) || !below(0.005f)) return false;
    // Set before the search so that first_guest passes over the child. The mark also ends the
    // child's turn in second_pass, since this function returns false on every path.
    g.addflag(mark::banquet_outcome);
    person* finder = first_guest([](person& x) { return x.age() >= 16 && below(0.01f); });
    // In a fifth of cases a finder is set aside and the child is lost after all; a child with an
    // oid() or of the ruler is certain to be found once a finder is drawn.
    if (finder && (below(0.8f) || g.oid() != -1 || of_ruler(g))) {
        lo(g, finder->id(), 60);
        g.addhistory_with(*finder, titled(178, g, title_pair(*finder)));
        dns::addgossip({30, finder->id(), g.id()});
        return false;
    }
    if (of_ruler(g)) return false;  // the ruler's child is looked for until found
    dns::depart(g);
    g.addflag(mark::sent_away);
    g.addhistory(titled(180, g));
    dns::addgossip({19, g.id()});
    parents_grieve(g);
    someone_answers(g);
    return false;
}

bool mishaps(const context& c, person& g) {
    if ((c.kind != 1 && c.kind != 4 && c.kind != 12) || !aged(g, 18, 36) || !below(0.02f)) return false;
    g.addflag(mark::banquet_outcome);
    // One number picks the mishap. Kind 4 has no branches from 0.4 to 0.8, so leaving takes 0.6 of
    // its range against 0.2 for kinds 1 and 12: r2 = 0.45 is harm by an enemy at kind 1 but
    // leaving at kind 4.
    const float r2 = platform::rand01();
    const bool gathering = c.kind != 4;
    if (r2 < 0.25f) {
        ill_and_cared_for(g, c, r2);
    } else if (r2 < 0.4f) {
        harm_by_chance(g, c);
    } else if (gathering && r2 < 0.5f) {
        harm_by_enemy(g, c);
    } else if (gathering && r2 < 0.6f) {
        admirer_helps(g, c);
    } else if (gathering && r2 < 0.7f) {
        g.addtag(17);
        g.addhistory(with_fields(196, g, c));
        dns::addgossip({36, g.id()});
    } else if (gathering && r2 < 0.8f) {
        g.pre(g.pre() - 5.0f);
        g.addhistory(with_fields(197, g, c));
        dns::addgossip({37, g.id()});
    } else {
        leaves(g, c);
    }
    return false;
}

}  // namespace banquet_outcome
