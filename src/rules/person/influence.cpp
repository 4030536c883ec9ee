// Influence (eff), the over-mighty mark (isbahu), being powerful, and courting the powerful.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/random.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace {

template <size_t N>
bool listed(const std::array<int, N>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool courting_attached(const person& p) { return p.flags.contains(mark::placed_with_patron) || p.flags.contains(mark::placed_with_cool_patron); }

// An integer drawn uniformly from lo to hi, both included.
int draw_between(int lo, int hi) { return platform::rand_range(lo, hi + 1); }

// Father, mother and partner, then the children.
std::vector<int> close_family(const person& p) {
    // A missing relative stays in the list as whatever id the record holds, -1 included, and the
    // dead are not filtered out, so callers test each entry with checklive before using it.
    std::vector<int> out{p.fa(), p.mo(), p.par()};
    out.insert(out.end(), p.cds.begin(), p.cds.end());
    return out;
}

void drop_first(std::vector<int>& ids, int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

bool holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The patron check of courting: `turner` turns to `patron` when `patron` once saved it (half the time), or
// secretly re-attaches when the monthly update already attached it to `patron`. Answers whether either happened.
bool patron_turn(person& turner, person& patron, int title, int courter) {
    // The chance is drawn only when the patron really saved the turner. Losing it does not end the
    // check: the second test below can still re-attach the turner and answer true.
    if (holds(patron.didsave, turner.id()) && platform::rand01() < 0.5f) {
        turner.reben(patron.id(), 13, title, courter);
        return true;
    }
    if (turner.ben() == patron.id() && courting_attached(turner)) {
        turner.refakeben(patron.id(), 13, title, courter);
        return true;
    }
    return false;
}

// Declared ahead because court_directly hands over a servant before the definition appears.
void give_servant(person& me, person& s, person& a);

// Courts a by way of the go-between x: a warms slightly to the courter, the courter owes x 30
// loyalty, and all three histories receive the same record.
void court_through(person& me, person& a, person& x) {
    const int self = me.id();
    a.addlo(self, draw_between(1, 9), false, true);
    me.addlo(x.id(), 30, false, true);
    const std::vector<int> record{674, me.rejobint(false), self, x.rejobint(false), x.id(), a.rejobint(false), a.id()};
    a.addhistory(record);
    x.addhistory(record);
    me.addhistory(record);

    const int title = me.rejobint(false);
    // Falling in love is tried only when a did not turn to the courter. The 1% draw stands before
    // checkfallin, so that test runs about once in a hundred such courtings.
    if (!patron_turn(a, me, title, self) && platform::rand01() < 0.01f && a.checkfallin(self, true)) {
        const std::vector<int> fell{675, title, self, a.rejobint(false), a.id()};
        a.addhistory(fell);
        me.addhistory(fell);
        a.addlo(self, 50, false, true);
        a.addlove(self, draw_between(50, 79), false);
    }
    // The reverse turn is tried whatever happened above, so one courting can attach each of the
    // two to the other.
    patron_turn(me, a, me.rejobint(false), self);
}

// Draws one of seven ways to court. 0 is a family visit and 1 the gift of a servant; when either
// is impossible it falls back to 2 or 3. The history record therefore carries only 2 to 6: if a is
// at another place, draws 0 and 2 both end as 2, a chance of 2 in 7.
void court_directly(person& me, person& a) {
    const int self = me.id();
    a.addlo(self, draw_between(1, 9), false, true);
    int k = draw_between(0, 6);
    if (k == 0) {
        if (a.pos() == me.pos() && !a.ishougong()) {
            me.famiban(a.id(), true);
            return;
        }
        k = 2;
    }
    if (k == 1) {
        if (a.age() >= 16 && !a.ishougong()) {
            for (int s : me.employee) {
                if (!dns::checklive(s)) continue;
                person& servant = dns::person_at(s);
                // The loyalty and love read here are the giver's feelings toward the servant, not
                // the reverse: one the giver holds at 70 or more is kept. The servant must also be
                // of the other sex than a.
                if (!servant.isjian() || me.getloyalty(s) > 69 || me.getlove(s) > 69 || servant.sex() == a.sex()) continue;
                give_servant(me, servant, a);
                // The handover erased the servant from the employee list this loop is walking, so
                // the loop must end here rather than step on.
                return;
            }
        }
        // Reached both when a is too young or ishougong and when no servant qualified.
        k = 3;
    }
    const std::vector<int> record{676, me.rejobint(false), self, a.rejobint(false), a.id(), k};
    me.addhistory(record);
    a.addhistory(record);
}

// Moves servant s from me to a. The new master and place are set before the turn and love checks,
// so those already see s in a's service.
void give_servant(person& me, person& s, person& a) {
    const int self = me.id();
    me.employee.erase(s.id());
    me.oc(true);
    s.setmaster(a.id());
    s.addlo(a.id(), draw_between(0, 9), false, true);
    s.addlo(self, draw_between(-20, -11), false, true);
    s.pos(a.pos());
    // The gossip code follows the job: 6, 7 and 8 give 122, 123 and 124.
    if (s.job() >= 6 && s.job() <= 8) dns::addgossip({116 + s.job(), a.id()});
    const std::vector<int> record{515, me.rejobint(false), self, s.job(), s.id(), a.rejobint(false), a.id()};
    s.addhistory(record);
    me.addhistory(record);
    a.addhistory(record);
    s.addlove(a.id(), draw_between(0, 9), false);

    const int title = me.rejobint(false);
    if (!patron_turn(a, s, title, self) && a.checkfallin(s.id(), false) && platform::rand01() < 0.5f) {
        const std::vector<int> fell{682, a.rejobint(false), a.id(), s.job(), s.id()};
        a.addhistory(fell);
        s.addhistory(fell);
        a.addlove(s.id(), draw_between(10, 59), false);
        // A servant who wins a's heart also earns the giver loyalty from a, beyond what
        // court_directly already added.
        a.addlo(self, draw_between(10, 39), false, true);
    }
    patron_turn(s, a, title, self);

    // A servant in love with the giver resents being given away.
    if (s.getlove(self) >= 70) {
        // This comes on top of the loyalty loss asked for at the handover. The 70 tested above is
        // the level from which addlove treats someone as a beloved.
        s.addlo(self, draw_between(-50, -11), true, true);
        me.addhistory({516, s.job(), s.id(), self});
    }
}

}  // namespace

namespace {

// What follower f lends to an influence (its weight scaled by its prestige), or nothing: the tests that do not
// depend on whose influence it is.
std::optional<float> lent_weight(int fid, const person& f, int king) {
    // Id 0 and negative ids lend nothing, and neither does the ruler, even when loyal to someone.
    if (fid < 1 || !f.checklive() || fid == king) return std::nullopt;
    if ((f.job() == 0 || f.job() == 1) && f.pjob() == 0) return std::nullopt;
    const float weight = static_cast<float>(dns::jobeff(f.job(), f.pjob(), f.jobl()));
    // Prestige 0 lends half the office weight and 100 the whole: a weight of 40 at prestige 50
    // lends 0.75 * 40 = 30.
    return (f.pre() / 100.0f * 0.5f + 0.5f) * weight;
}

// The ruler counts no follower holding a foreign throne.
bool foreign_throne(const person& f) { return f.pjob() == 80 || f.pjob() == 90; }

}  // namespace

// Computes every registered person's lent weight once, so that many reseteff calls can share the
// table. It is a snapshot: after a change of office, prestige or life it must be filled again, or
// influence is built on old weights.
void person::follower_shares::fill() {
    const int king = dns::kingid();
    int top = -1;
    for (const auto& [fid, record] : dns::persons) top = std::max(top, fid);
    // One slot per id up to the highest, gaps included; an empty registry gives an empty table.
    // Ids missing from the registry keep the default share.
    by_id.assign(static_cast<size_t>(top + 1), share{});
    for (const auto& [fid, record] : dns::persons) {
        // A negative id cannot index the table; reseteff looks such ids up in the registry
        // instead.
        if (fid < 0) continue;
        share& s = by_id[static_cast<size_t>(fid)];
        const std::optional<float> lent = lent_weight(fid, *record, king);
        if (!lent) {
            s.k = lends_nothing;
            continue;
        }
        s.weight = *lent;
        // Foreign thrones get their own kind because the same table serves the ruler and everybody
        // else, and only the ruler must skip them.
        s.k = foreign_throne(*record) ? lends_but_not_to_ruler : lends;
    }
}

// Rebuilds eff from the person's own office and armies plus a share from each follower, then
// scales the sum by prestige. With or without a table the rules for a follower are the same; the
// table only saves lookups.
int person::reseteff(const follower_shares* followers) {
    float d = static_cast<float>(dns::jobeff(job(), pjob(), jobl()));
    if (job() == 2000) d += static_cast<float>(dns::ints["army0"] / 50);
    if (job() == 2100) d += static_cast<float>(dns::ints["army1"] / 50);
    if (pjob() == 80) d += static_cast<float>(dns::ints["kingdom0army"] / 100);
    if (pjob() == 90) d += static_cast<float>(dns::ints["kingdom1army"] / 100);

    const int king = dns::kingid();
    const bool is_ruler = id() == king;
    const size_t known = followers ? followers->by_id.size() : 0;
    std::vector<int> unknown;
    reloyalty.each([&](const std::pair<const int, int>& e) {
        const auto [fid, v] = e;
        // Followers without positive loyalty are passed over before any lookup, so a vanished one
        // with 0 or less stays in reloyalty.
        if (v < 1) return;
        float lent;
        if (fid >= 0 && static_cast<size_t>(fid) < known) {
            const follower_shares::share& s = followers->by_id[static_cast<size_t>(fid)];
            if (s.k == follower_shares::unknown) {
                // Only noted here: erasing inside the walk would change the container being
                // walked.
                unknown.push_back(fid);
                return;
            }
            if (s.k == follower_shares::lends_nothing || (is_ruler && s.k == follower_shares::lends_but_not_to_ruler))
                return;
            lent = s.weight;
        } else {
            // Without a table, or an id the table does not hold (then not in the registry either).
            const person* f = dns::find_person(fid);
            if (!f) {
                unknown.push_back(fid);
                return;
            }
            if (is_ruler && foreign_throne(*f)) return;
            const std::optional<float> w = lent_weight(fid, *f, king);
            if (!w) return;
            lent = *w;
        }
        // v is the stored loyalty, so the 30 points getloyalty shows toward the ruler do not
        // count. A follower at 50 who lends 30 adds 0.5 * 0.8 * 30 = 12.
        d += static_cast<float>(v) / 100.0f * 0.8f * lent;
    });
    // Followers no longer in the registry are forgotten.
    for (int fid : unknown) reloyalty.erase(fid);

    // Prestige 50 turns 200 into 150. From prestige -100 down the factor is held at 0, so
    // influence cannot turn negative through it.
    d *= std::max(0.0f, pre() / 100.0f * 0.5f + 0.5f);
    eff = static_cast<int>(d);
    return eff;
}

// Refreshes this person's eff and compares it with the ruler's stored eff, so the ruler's own
// reseteff has to run first. The early exit leaves the mark cleared and eff as it was.
void person::resetbahu(const follower_shares* followers) {
    isbahu = false;
    const int king = dns::kingid();
    if (!live() || leave() || king == -1) return;
    reseteff(followers);
    // The ruler always stops here, being compared with itself. Loyalty is the shown value: outside
    // the cast editor a stored 20 reads as 50 and spares the person, while 19 does not.
    if (dns::person_at(king).eff >= eff || getloyalty(king) > 49) return;
    isbahu = par() != king && jobl() >= 1 && jobl() <= 5;
}

// Reads the mark as the last resetbahu left it; nothing is recomputed.
bool person::bahu() const { return live() && isbahu; }

// Finds the living member of dns::bahus who feels most for this person, by loyalty first and by
// love only when nobody has positive loyalty. A tempsex of 0 accepts either sex; -1 means no one
// was found.
int person::getfbahu(int tempsex) {
    auto best_of = [&](auto feeling) {
        int best = -1;
        int best_value = 0;
        for (int b : dns::bahus) {
            if (!dns::checklive(b)) continue;
            person& p = dns::person_at(b);
            if (tempsex != 0 && p.sex() != tempsex) continue;
            const int value = feeling(p);
            // Starting from 0 with a strict comparison shuts out feelings of 0 or less, and a tie
            // goes to the earlier in the list.
            if (value > best_value) {
                best = b;
                best_value = value;
            }
        }
        return best;
    };
    const int self = id();
    const int by_loyalty = best_of([self](person& p) { return p.getloyalty(self); });
    if (by_loyalty != -1) return by_loyalty;
    return best_of([self](person& p) { return p.getlove(self); });
}

// Judges the person's own rank only and does not ask whether they live; ispowerful makes that
// check for relatives.
bool person::ispowerful0() {
    if (id() == dns::kingid()) return true;
    if (listed(dns::hougongzongshipjob, pjob())) return true;
    if (pjob() >= 80 && pjob() <= 99) return true;
    return jobl() >= 1 && jobl() <= 5;
}

bool person::ispowerful() {
    if (ispowerful0()) return true;
    auto powerful = [](int rid) { return dns::checklive(rid) && dns::person_at(rid).ispowerful0(); };
    if (powerful(par()) || powerful(fa()) || powerful(mo())) return true;
    // Grandparents are reached through the parent's record even when the parent is dead, so a
    // living grandparent still counts.
    for (const person* parent : {dns::find_person(fa()), dns::find_person(mo())})
        if (parent && (powerful(parent->fa()) || powerful(parent->mo()))) return true;
    for (int c : cds)
        if (powerful(c)) return true;
    return false;
}

// Tries the target first, then its father, mother, partner and children, and courts the first one
// within reach. False means no courting took place: the target is nobody or the ruler, or no one
// could be approached.
bool person::fawn(int id0) {
    const int king = dns::kingid();
    if (id0 == -1 || id0 == king) return false;
    person& target = dns::person_at(id0);

    std::vector<int> circle{id0, target.fa(), target.mo(), target.par()};
    circle.insert(circle.end(), target.cds.begin(), target.cds.end());
    drop_first(circle, king);
    std::vector<int> own = close_family(*this);
    drop_first(own, king);
    // Courting one's own parent, partner or child needs nothing.
    if (holds(own, id0)) return true;

    const int self = id();
    for (int entry : circle) {
        if (!dns::checklive(entry)) continue;
        // A relative is worth courting only if the target has positive loyalty toward it.
        if (entry != id0 && target.getloyalty(entry) <= 0) continue;
        person& a = dns::person_at(entry);
        // Someone with no positive loyalty to the courter, or with a pjob from 80 to 99, can be
        // approached only through a go-between.
        if (a.getloyalty(self) < 1 || (a.pjob() >= 80 && a.pjob() <= 99)) {
            int go_between = -1;
            for (const auto& [x, v] : reloyalty)
                if (v >= 40 && dns::checklive(x) && a.getloyalty(x) >= 40) {
                    // The first suitable go-between is taken, not the most loyal: one with at
                    // least 40 toward the courter, to whom a also has at least 40.
                    go_between = x;
                    break;
                }
            if (go_between == -1) continue;
            court_through(*this, a, dns::person_at(go_between));
            return true;
        }
        court_directly(*this, a);
        return true;
    }
    return false;
}

// Brings the target together with this person's close family: both gain a little loyalty, then
// every living relative at this person's place may form a tie with the target, in both directions.
void person::famiban(int id0, bool withlog) {
    person& target = dns::person_at(id0);
    const int self = id();
    target.addlo(self, draw_between(0, 7), false, true);
    addlo(id0, draw_between(0, 7), false, true);
    if (withlog) {
        const std::vector<int> record{677, rejobint(false), self, target.rejobint(false), id0};
        addhistory(record);
        target.addhistory(record);
    }

    const int title = rejobint(false);
    // Both may fall for the other: each record goes to the target first, then to the relative.
    auto may_fall = [&](person& lover, person& loved, person& relative) {
        // Here checkfallin runs before the 1% draw, and a success raises both loyalty and love of
        // the lover.
        if (lover.checkfallin(loved.id(), true) && platform::rand01() < 0.01f) {
            const std::vector<int> record{678, lover.rejobint(false), lover.id(), self, loved.rejobint(false),
                                          loved.id()};
            target.addhistory(record);
            relative.addhistory(record);
            lover.addlo(loved.id(), draw_between(30, 59), false, true);
            lover.addlove(loved.id(), draw_between(50, 79), false);
        }
    };
    for (int rid : close_family(*this)) {
        if (!dns::checklive(rid)) continue;
        person& r = dns::person_at(rid);
        // The place compared is the host's; the target's is not checked here, so court_directly
        // tests it before calling.
        if (r.pos() != pos()) continue;
        if (!patron_turn(target, r, title, self)) may_fall(target, r, r);
        if (!patron_turn(r, target, title, self)) may_fall(r, target, r);
    }
}
