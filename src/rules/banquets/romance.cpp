// Romance at a banquet: consorts meeting their lovers, guests struck by love at a wedding or funeral, sweethearts
// and admirers, flirting and falling in love, and the wedding couple's first days.
#include <utility>

#include "rules/banquets/outcome.h"
#include "rules/world/marriages.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace banquet_outcome {
namespace {

bool any_mark(const person& p) {
    return p.flags.contains(mark::banquet_tie) || p.flags.contains(mark::banquet_romance) || p.flags.contains(mark::banquet_outcome);
}
// A love of exactly 70 counts here, while best_love_above(p, 70) needs 71.
bool loves(person& p, int id) { return p.getlove(id) >= 70; }
bool aged(const person& p, int lo, int hi) { return p.age() >= lo && p.age() <= hi; }

// The guest p loves best above threshold (stored value, the first of equals), nullptr when none is a record.
person* best_love_above(const person& p, int threshold) {
    // The choice is made before anyone asks whether that person is present, so a best love who is
    // away or has no record is not replaced by the second best.
    int best = -1, top = threshold;
    p.love.each([&](const auto& e) {
        if (e.second > top) {
            top = e.second;
            best = e.first;
        }
    });
    return best == -1 ? nullptr : guest(best);
}

// A guest without any mark, or nullptr.
person* free_guest(person* p) { return p && at_banquet(p->id()) && !any_mark(*p) ? p : nullptr; }

// [type, title of a, a, title of b, b] on a, then b.
void pair_record(int type, person& a, person& b, std::vector<int> tail = {}) {
    std::vector<int> r = titled(type, a, title_pair(b));
    r.insert(r.end(), tail.begin(), tail.end());
    a.addhistory_with(b, r);
}

// ---- 5b ----
bool wedding_guest(person& g) {
    const int a = checked_at(dns::partycontent, 2, "spouse"), b = checked_at(dns::partycontent, 3, "spouse");
    if (g.id() == a || g.id() == b) return false;
    // The record is also filed with this spouse, so a missing one ends the step before anything
    // has changed.
    person* first = guest(a);
    if (!first) return false;
    int loved, other;
    // A guest who loves both spouses counts as loving the first.
    if (loves(g, a)) {
        loved = a;
        other = b;
    } else if (loves(g, b)) {
        loved = b;
        other = a;
    } else {
        return false;
    }
    g.blacknum(g.blacknum() + whole(0, 9));
    g.addflag(mark::banquet_outcome);
    dns::addgossip({68, loved, g.id()});
    static const std::vector<int> by_character[] = {{0, 1, 2, 4}, {0, 2, 3}, {1, 2, 4}, {1, 2, 5}};
    // A cha() outside 0 to 2 takes the last row. With cha() 1 and index 2 the reaction is 3, which
    // gives record 406 and is the one reaction that also names the other spouse.
    const auto& choices = by_character[g.cha() >= 0 && g.cha() <= 2 ? g.cha() : 3];
    const int reaction = choices[static_cast<size_t>(whole(0, static_cast<int>(choices.size()) - 1))];
    std::vector<int> tail{loved};
    if (reaction == 3) tail.push_back(other);
    // the bride's side hears of it, whichever spouse was loved
    g.addhistory_with(*first, titled(403 + reaction, g, tail));
    return true;
}

bool mourner(person& g) {
    person* d = guest(checked_at(dns::partycontent, 2, "deceased"));
    if (!d || d == &g || !loves(g, d->id())) return false;
    g.addflag(mark::banquet_outcome);
    dns::addgossip({69, d->id(), g.id()});
    // A loyalty of 0 or more gives record 410, a negative one 409.
    g.addhistory_with(*d, titled(g.getloyalty(d->id()) >= 0 ? 410 : 409, g, {d->id()}));
    return true;
}

// ---- 5c ----
void admirer_of_winner(const context& c, person& g, person& w) {
    // The draw is last, and failing it leads to the second draw below: a guest free to fall in
    // love does so with 0.05 and merely warms to the winner with 0.95 x 0.05 = 0.0475. Warming
    // sets no mark, so flirting may still follow in the same turn.
    if (aged(g, 16, 45) && g.job() != 9 && g.findlove() == -1 && g.checkfallin(w.id(), false) && below(0.05f)) {
        g.addflag(mark::banquet_romance);
        lo(g, w.id(), whole(10, 34));
        pair_record(138, g, w, {c.kind});
        g.addlove(w.id(), whole(50, 89), false);
    } else if (below(0.05f)) {
        lo(g, w.id(), 5);
        pair_record(139, g, w, {c.kind});
    }
}

void kind0_sweetheart(person& g) {
    if (g.par() != -1 && g.age() >= 10) {
        person* p = guest(g.par());
        // A present partner loved at 40 or more comes before any sweetheart. Both are marked, so
        // the partner's own turn does not repeat the scene; below that love the search goes on to
        // the best love.
        if (p && p->age() >= 10 && at_banquet(p->id()) && g.getlove(p->id()) >= 40) {
            if (any_mark(*p)) return;  // a marked partner still keeps g from a sweetheart
            g.addflag(mark::banquet_romance);
            p->addflag(mark::banquet_romance);
            lo(g, p->id(), 10);
            lo(*p, g.id(), 10);
            pair_record(140, g, *p);
            g.addlove(p->id(), 10, false);
            p->addlove(g.id(), 10, false);
            return;
        }
    }
    person* s = free_guest(best_love_above(g, 70));
    if (!s) return;
    // The sweetheart stays unmarked, so several admirers may choose the same person in one
    // banquet.
    g.addflag(mark::banquet_romance);
    lo(g, s->id(), 5);
    int amount = 20;
    if (g.id() == dns::partywiner) {
        lo(*s, g.id(), whole(10, 29));
        pair_record(141, g, *s);
        dns::addgossip({20, g.id(), s->id()});
        amount = 50;
    } else {
        lo(*s, g.id(), whole(3, 19));
        pair_record(142, g, *s);
        dns::addgossip({21, g.id(), s->id()});
    }
    const int beloved = s->findlove();
    // Someone without tag 12 whose love for another stands at exactly 100 gains none for g: a
    // record is written instead, 896 if g is the partner and 893 if not. g's own love still grows
    // by 20 below.
    if (!s->tags.contains(12) && beloved != -1 && beloved != g.id() && s->getlove(beloved) == 100)
        s->addhistory_with(g, {s->par() == g.id() ? 896 : 893, s->id(), g.id()});
    else
        s->addlove(g.id(), amount, false);
    g.addlove(s->id(), 20, false);
}

void court_sweetheart(const context& c, person& g) {
    if (g.age() < 10) return;
    person* s = free_guest(best_love_above(g, 70));
    if (!s) return;
    g.addflag(mark::banquet_romance);
    lo(g, s->id(), 5);
    lo(*s, g.id(), whole(3, 19));
    g.addhistory_with(*s, with_fields(143, g, c, title_pair(*s)));
    dns::addgossip({22, g.id(), s->id()});
    g.addlove(s->id(), 20, false);
    s->addlove(g.id(), 20, false);
}

// ---- 5d ----
void flirt(const context& c, person& g, person& s) {
    // flirting has already passed a 0.1 draw, so a willing guest flirts with 0.1 x 0.3 = 0.03. A
    // cha() of 0 or tag 6 rules it out.
    if (g.cha() == 0 || g.tags.contains(6) || !below(0.3f) || any_mark(s)) return;
    g.addflag(mark::banquet_romance);
    lo(g, s.id(), 3);
    lo(s, g.id(), whole(0, 14));
    // Records 144 and 145 stand for one kind each and so leave the kind out; 146 carries the full
    // banquet fields.
    if (c.kind == 6 || c.kind == 4)
        g.addhistory_with(s, titled(c.kind == 6 ? 144 : 145, g, {c.title, c.host, s.rejobint(false), s.id()}));
    else
        g.addhistory_with(s, with_fields(146, g, c, title_pair(s)));
    g.addlove(s.id(), 10, false);
    s.addlove(g.id(), whole(0, 14), false);
    if (g.par() != s.id()) dns::addgossip({70, g.id(), s.id()});
}

// True when a guest was found.
bool falls_for_guest(const context& c, person& g) {
    bool found = false;
    visit_guests([&](int id, person* x) {
        // The 0.03 draw is made afresh for each unmarked guest in list order, and the walk stops
        // at the first who passes every test.
        if (!x || x == &g || any_mark(*x) || !below(0.03f) || !g.checkfallin(id, false) || x->age() < 18)
            return false;
        g.addflag(mark::banquet_romance);
        lo(g, id, whole(5, 19));
        // Record 148 names the beloved first and g last, the reverse of 149, so the two cannot
        // share one reader layout.
        if (c.kind == 6)
            g.addhistory_with(*x, titled(148, *x, {c.title, c.host, g.rejobint(false), g.id()}));
        else
            g.addhistory_with(*x, with_fields(149, g, c, title_pair(*x)));
        g.addlove(id, 50, false);
        found = true;
        return true;
    });
    return found;
}

void falls_for_servant(const context& c, person& g) {
    for (int office : {6, 7, 8}) {
        // The result of find is dereferenced below, so an office without an entry has to be
        // skipped here.
        if (!dns::jobcontain(office)) continue;
        for (int id : *dns::jobp.find(office)) {
            person* x = guest(id);
            // A loyalty of exactly 0 is required, so g falls for a servant toward whom g has
            // neither liking nor grudge.
            if (!x || x == &g || !at_banquet(id) || !below(0.05f) || g.getloyalty(id) != 0 ||
                !g.checkfallin(id, true))
                continue;
            g.addlo0(id, 30, true);
            g.addhistory_with(*x, with_fields(547, g, c, {x->job(), id}));
            g.addlove(id, whole(60, 89), false);
            // Offices 6, 7 and 8 give gossip 71, 72 and 73, which names g but not the servant.
            dns::addgossip({70 + office - 5, g.id()});
            return;
        }
    }
}

}  // namespace

void trysts(const context&) {
    for (int wid : dns::getallwife()) {
        person* w = guest(wid);
        if (!w || !at_banquet(wid)) continue;
        std::vector<std::pair<int, int>> lovers;  // the map may change under the pregnancies
        for (const auto& [id, value] : w->love) lovers.emplace_back(id, value);
        for (const auto& [xid, value] : lovers) {
            person* x = value >= 70 && at_banquet(xid) ? guest(xid) : nullptr;
            if (!x) continue;
            // value is the consort's love as copied before the loop; this tests the lover's in
            // return. A love that is not returned and a failed draw both end in record 163, kept
            // on the consort alone.
            if (loves(*x, wid) && below(0.3f)) {
                pair_record(161, *w, *x);
                dns::getpreg(*w, *x, 1);
            } else {
                w->addhistory(titled(163, *w, title_pair(*x)));
            }
        }
    }
}

bool lovestruck(const context& c, person& g) {
    // True from here ends the guest's turn in first_pass, so a guest struck at a wedding or
    // funeral gets no later romance step.
    if (g.flags.contains(mark::banquet_tie)) return false;
    if (c.kind == 7) return wedding_guest(g);
    if (c.kind == 11) return mourner(g);
    return false;
}

bool sweethearts(const context& c, person& g) {
    // This step returns false throughout; first_pass learns of a romance from the banquet_romance
    // mark and then skips flirting.
    if (any_mark(g) || g.age() < 6) return false;
    const int winner = dns::partywiner;
    if (c.kind >= 4 && c.kind <= 6 && winner != -1 && winner != g.id()) {
        if (person* w = guest(winner)) admirer_of_winner(c, g, *w);
    } else if (c.kind == 0) {
        kind0_sweetheart(g);
    } else if (c.kind == 1 || c.kind == 12) {
        court_sweetheart(c, g);
    }
    return false;
}

bool flirting(const context& c, person& g) {
    // The draw comes last, so nine in ten of the guests who pass the other tests stop here.
    if (any_mark(g) || g.job() == 9 || (g.par() != -1 && g.par() == dns::kingid()) || g.age() < 16 ||
        !below(0.1f))
        return false;
    person* s = best_love_above(g, 50);
    // A best love who is present settles the turn: even when flirt does nothing, g does not go on
    // to fall for someone new.
    if (s && at_banquet(s->id())) {
        flirt(c, g, *s);
        return false;
    }
    if (c.kind == 0 || !aged(g, 16, 46) || g.findlove() != -1) return false;
    if (!falls_for_guest(c, g)) falls_for_servant(c, g);
    return false;
}

void wedding_couple(const context&) {
    person& a = dns::person_at(checked_at(dns::partycontent, 2, "spouse"));
    person& b = dns::person_at(checked_at(dns::partycontent, 3, "spouse"));
    // Counts the spouses whose loyalty to the other is at least 50: two give gossip 12, one 51,
    // none 52.
    const int fond = (a.getloyalty(b.id()) >= 50) + (b.getloyalty(a.id()) >= 50);
    dns::addgossip({fond == 2 ? 12 : (fond == 1 ? 51 : 52), a.id(), b.id()});
    const float d = platform::rand01();
    // Both estrangement branches share the draw d, and the second is reached when a has tag 12 or
    // loves b. At d = 0.05, if a loves b but b neither loves a nor has tag 12, a's loyalty to b
    // falls by 30. From 0.1 up, or when neither branch fits, getpreg is tried.
    if (!a.tags.contains(12) && d < 0.1f && !a.islove(b.id())) {
        lo(b, a.id(), -30);
        a.addhistory_with(b, {368, a.id(), b.id()});
        dns::addgossip({40, a.id(), b.id()});
    } else if (!b.tags.contains(12) && d < 0.1f && !b.islove(a.id())) {
        lo(a, b.id(), -30);
        // The record is filed from a to b in both branches; the order of the two ids inside it
        // tells whose love is missing.
        a.addhistory_with(b, {368, b.id(), a.id()});
        dns::addgossip({40, a.id(), b.id()});
    } else if (!dns::getpreg(a, b, 0)) {
        // Sent when getpreg answers false, and about b if a's sex() is 4, otherwise about a.
        dns::addgossip({41, a.sex() == 4 ? b.id() : a.id()});
    }
}

}  // namespace banquet_outcome
