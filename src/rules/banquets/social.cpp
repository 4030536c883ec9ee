// The social side of a banquet: well-wishers of the celebrated, young guests meeting their peers, and each adult
// guest's turn in the room (warmth, coolness, a friend, a quarrel, an acquaintance, an introduction, a clash).
#include <cstdlib>

#include "rules/banquets/outcome.h"
#include "rules/justice/family_answer.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace banquet_outcome {
namespace {

// A marked guest isn't skipped by the searches below: where this is tested, a marked match ends
// the attempt and no second candidate is sought.
bool marked(const person& p) { return p.flags.contains(mark::banquet_outcome); }
// The limit counts as near: with years = 4, ages 20 and 24 pass and 20 and 25 don't.
bool near_in_age(const person& a, const person& b, int years) { return std::abs(a.age() - b.age()) <= years; }

// The first other guest for whom takes holds (it may draw), nullptr for none.
template <class F>
person* first_other(const person& g, F&& takes) {
    person* found = nullptr;
    visit_guests([&](int, person* x) {
        // Empty places and g are ruled out before takes runs, so takes gets a real person and no
        // draw is spent on them.
        if (!x || x == &g || !takes(*x)) return false;
        found = x;
        return true;
    });
    return found;
}

// Every other guest passing its own draw below p.
template <class F>
void each_other(const person& g, float p, F&& act) {
    // Returning false keeps the visit going, so several guests can be taken in one pass, unlike
    // first_other, which stops at its match.
    visit_guests([&](int, person* x) {
        if (x && x != &g && below(p)) act(*x);
        return false;
    });
}

// [type, title of g, g, title of x, x, tail...] on g, then x.
void pair_record(int type, person& g, person& x, std::vector<int> tail = {}) {
    std::vector<int> r = titled(type, g, title_pair(x));
    r.insert(r.end(), tail.begin(), tail.end());
    g.addhistory_with(x, r);
}

// [type, title of g, g, banquet fields, title of x, x] on g, then x.
void fields_record(int type, person& g, person& x, const context& c) {
    g.addhistory_with(x, with_fields(type, g, c, title_pair(x)));
}

// The first range is for g's feeling toward x, the second for x's toward g. They are drawn
// separately, so the two sides seldom change by the same amount; mild picks lo_mild for both.
void both_ways(person& g, person& x, int lo_g, int hi_g, int lo_x, int hi_x, bool mild) {
    const auto change = mild ? lo_mild : lo;
    change(g, x.id(), whole(lo_g, hi_g));
    change(x, g.id(), whole(lo_x, hi_x));
}

// ---- 5g's options ----
void friend_deepened(const context& c, person& g) {
    // The draw comes after the loyalty test, so only guests g already likes get one. With three
    // such guests the chance of a match is 1 - 0.9^3, about 27%.
    person* x = first_other(g, [&](person& x) { return g.getloyalty(x.id()) >= 1 && below(0.1f); });
    if (!x || marked(*x)) return;
    lo(*x, g.id(), whole(1, 4));
    lo(g, x->id(), whole(1, 4));
    pair_record(162, g, *x, c.fields());  // read as "g and x, at the banquet": x before the banquet's fields
}

void quarrel(const context& c, person& g) {
    person* x = first_other(g, [&](person& x) { return x.age() >= 10 && near_in_age(x, g, 4) && below(0.01f); });
    if (!x) return;
    lo_mild(*x, g.id(), whole(-5, -2));
    lo_mild(g, x->id(), whole(-5, -2));
    pair_record(164, g, *x, c.fields());
    dns::addgossip({26, g.id(), x->id()});
}

// A loyalty of exactly 0 stands for not knowing x, so guests g already likes or dislikes are
// passed over.
void acquaintance(const context& c, person& g) {
    person* x = first_other(g, [&](person& x) {
        return x.age() >= 14 && !x.isjian() && g.getloyalty(x.id()) == 0 && below(0.05f);
    });
    if (!x) return;
    lo(*x, g.id(), whole(1, 9));
    lo(g, x->id(), whole(1, 9));
    fields_record(166, g, *x, c);
}

// Someone x holds dear whom g may meet through x: present at g's place, of less influence, unknown to g.
person* introduced_by(person& g, const person& x) {
    for (const auto& [yid, value] : x.loyalty) {
        if (value < 1 || !dns::checklive(yid)) continue;
        person* y = guest(yid);  // g's own map read last: the cheap tests fail far more often
        // These tests also keep y apart from the other two: g can't have less eff than itself, and
        // x has at least 31 of g's loyalty where y must have 0. The first fit in the map's order
        // is taken, without a draw.
        if (y && y->age() >= 14 && y->eff < g.eff && y->pos() == g.pos() && g.getloyalty(yid) == 0) return y;
    }
    return nullptr;
}

void introduction(const context& c, person& g) {
    person* y = nullptr;
    // The search sets y as a side effect. A guest who wins the draw but has nobody to introduce is
    // refused and the search goes on, so whenever x is found y is not null, which the test of
    // marked(*y) relies on.
    person* x = first_other(g, [&](person& x) {
        if (x.age() < 14 || g.getloyalty(x.id()) < 31 || !below(0.1f)) return false;
        y = introduced_by(g, x);
        return y != nullptr;
    });
    if (!x || marked(*x) || marked(*y)) return;
    lo(*y, g.id(), whole(1, 9));
    lo(g, y->id(), whole(1, 9));
    lo(*y, x->id(), whole(1, 4));
    // x, who introduces, leads the record, then come the banquet, g and y. All three keep the same
    // list.
    std::vector<int> r = with_fields(168, *x, c, title_pair(g));
    r.insert(r.end(), {y->rejobint(false), y->id()});
    g.addhistory(r);
    y->addhistory(r);
    x->addhistory(r);
}

// Only g's dislike is needed; x may think well of g. The branches are tried in order, so with x's
// cha at 3 and g's at 0 the first one wins and the second is never reached.
void clash(const context& c, person& g) {
    person* x = first_other(g, [&](person& x) { return x.age() >= 14 && g.getloyalty(x.id()) < 0 && below(0.2f); });
    if (!x) return;
    if (x->cha() == 3) {
        lo_mild(g, x->id(), whole(-5, -2));
        lo(*x, g.id(), whole(-10, -2));
        x->blacknum(x->blacknum() + 3);
        fields_record(170, g, *x, c);
        dns::addgossip({75, g.id(), x->id()});
    } else if (g.cha() == 0) {
        both_ways(g, *x, -15, -6, -15, -6, false);
        fields_record(172, g, *x, c);
        dns::addgossip({27, g.id(), x->id()});
        // The check runs once from each side, with the two ids swapped.
        dns::checkfamiapply0(18, g.id(), x->id(), false, false);
        dns::checkfamiapply0(18, x->id(), g.id(), false, false);
    } else if (below(0.5f)) {
        lo_mild(g, x->id(), whole(-5, -2));
        lo(*x, g.id(), whole(-10, -2));
        x->blacknum(x->blacknum() + 5);
        fields_record(174, g, *x, c);
        dns::addgossip({76, g.id(), x->id()});
    } else {
        // Only x's feeling toward g surely changes here. g's own toward x moves only if g wins the
        // 0.01 draw given to everyone but x.
        lo(*x, g.id(), whole(-10, -2));
        // the room takes g's side, g among it
        each_other(*x, 0.01f, [&](person& z) { lo_mild(z, x->id(), whole(-5, -2)); });
        fields_record(176, g, *x, c);
        dns::addgossip({28, x->id()});
    }
}

}  // namespace

// Each path returns false, even after a wish is recorded, whereas social_turn returns true on each
// path.
bool wellwishers(const context& c, person& g) {
    if (c.kind < 7 || c.kind > 10) return false;
    person* celebrated = guest(checked_at(dns::partycontent, 2, "celebrated"));
    person* second = c.kind == 7 ? guest(checked_at(dns::partycontent, 3, "spouse")) : nullptr;
    person* host = c.has_host() ? guest(c.host) : nullptr;
    // This must stand before the comparisons and the gossip: it guarantees a celebrated guest, and
    // for kind 7 a second one, whose id is read below.
    if (!celebrated || (c.kind == 7 && !second)) return false;
    if (&g == celebrated || &g == second || &g == host) return false;  // nobody wishes themselves well
    if (g.age() < 5) return false;
    // Zero counts as fond, so strangers qualify, and one of the two is enough: -3 toward the host
    // and 0 toward the celebrated passes.
    const bool fond = (host && g.getloyalty(host->id()) >= 0) || g.getloyalty(celebrated->id()) >= 0;
    if (!fond || !below(g.tags.contains(6) ? 0.005f : 0.01f)) return false;
    if (host) lo(*host, g.id(), whole(5, 14));
    lo(*celebrated, g.id(), whole(5, 14));
    if (second) lo(*second, g.id(), whole(5, 14));
    const std::vector<int> record = titled(151, g, {c.title, c.host, c.kind});
    if (host) host->addhistory(record);
    g.addhistory(record);
    switch (c.kind) {
        case 7: dns::addgossip({54, g.id(), celebrated->id(), second->id()}); break;
        case 8: dns::addgossip({23, g.id(), celebrated->id()}); break;
        case 9: dns::addgossip({55, g.id(), celebrated->id()}); break;
        default: dns::addgossip({56, g.id(), celebrated->id()}); break;
    }
    return false;
}

// Only g has to be under 26. The peer is bound by the two-year gap alone, so a guest of 25 may
// meet one of 27.
bool peers(const context& c, person& g) {
    const bool court = c.kind == 0 || c.kind == 1;
    if ((!court && c.kind != 4 && c.kind != 12) || g.age() >= 26 || !below(0.05f)) return false;
    person* x = first_other(g, [&](person& x) { return near_in_age(x, g, 2) && below(0.1f); });
    if (!x || marked(*x)) return false;
    // One draw settles the meeting: 30% g outshines x, 40% they get on, 30% they fall out.
    const float d = platform::rand01();
    if (d < 0.3f) {
        g.pre(g.pre() + 2.0f);
        lo_mild(*x, g.id(), whole(-5, 4));
        if (court) {
            pair_record(152, g, *x, {c.kind});
            dns::addgossip({c.kind == 0 ? 24 : 57, g.id(), x->id()});
        } else {
            pair_record(155, g, *x, c.fields());
            dns::addgossip({c.kind == 4 ? 58 : 59, g.id(), x->id()});
        }
        return false;
    }
    const bool friendly = d < 0.7f;
    if (friendly)
        both_ways(g, *x, 1, 9, 1, 9, false);
    else
        both_ways(g, *x, -10, -2, -10, -2, true);
    if (court) {
        pair_record(friendly ? 153 : 154, g, *x, {c.kind});
    } else {
        std::vector<int> tail = c.fields();
        // Type 156 serves both endings, so its last field tells them apart; at court the types 153
        // and 154 do that and no such field is added.
        tail.push_back(friendly ? 0 : 1);
        pair_record(156, g, *x, tail);
    }
    return false;
}

bool social_turn(const context& c, person& g) {
    if (c.kind == 0) return true;
    // One draw is cut into bands, and a guest barred from a band falls into the next that fits. A
    // mighty guest drawing 0.015 goes to friend_deepened, making that chance 7% instead of 5%; a
    // guest for whom isjian holds drawing 0.15 goes to introduction. From 0.27 up nothing happens.
    const float r = platform::rand01();
    const bool mighty = g.bahu();
    if (r < 0.01f && !mighty) {
        each_other(g, 0.05f, [&](person& x) { lo(x, g.id(), whole(1, 4)); });
        g.addhistory(with_fields(158, g, c));
        dns::addgossip({74, g.id()});
    } else if (r < 0.02f && !mighty) {
        each_other(g, 0.05f, [&](person& x) { lo_mild(x, g.id(), whole(-6, -2)); });
        g.addhistory(with_fields(160, g, c));
        dns::addgossip({25, g.id()});
    } else if (r < 0.07f) {
        friend_deepened(c, g);
    } else if (r < 0.12f) {
        quarrel(c, g);
    } else if (r < 0.17f && !g.isjian()) {
        acquaintance(c, g);
    } else if (r < 0.22f) {
        introduction(c, g);
    } else if (r < 0.27f) {
        clash(c, g);
    }
    return true;
}

}  // namespace banquet_outcome
