/*
 * Prices a change of mentor, companions or partner in loyalty toward the ruler, and carries it out
 * in a separate call. Both entry points first zero temployalty for the living, so figures from an
 * earlier choice do not mix with the new ones. Mentor and companions are plain slots to set, while
 * a partner means ending the old ties on both sides before the new betrothal. The -50 and -30 of
 * the partner preview are the same amounts break_tie charges, so the two must change together.
 */
#include "rules/actions/chosen_ties.h"

#include <utility>
#include <vector>

#include "platform/random.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person.h"

namespace dns {
namespace {

void reset_previews() {
    for (int id : dns::liveperson) dns::person_at(id).temployalty(0);
}

// The third argument of addlo is true here and false in break_tie; it separates a trial figure
// from a real change.
void preview(int id, int add) { dns::person_at(id).addlo(dns::kingid(), add, true, true); }

// Companions are compared slot by slot, so the same two in swapped order count as a change, though
// one that previews no loyalty at all.
bool unchanged(const person& p, int kind, const chosen_ties& c) {
    return (kind == 0 && p.ma() == c.mentor) ||
           (kind == 1 && p.fr0() == c.companion0 && p.fr1() == c.companion1) ||
           (kind == 3 && p.par() == c.partner);
}

tie_preview preview_partner(person& p, int n) {
    const int q = p.par();
    if (q == n) return tie_preview::unchanged;
    // Refusal is tested before any figure is written, so a refused choice leaves every preview at
    // 0.
    if (n != -1 && dns::person_at(n).checkrefusemarryorder(p.id())) return tie_preview::refused;
    if (dns::checklive(q)) {
        preview(q, -50);
        // Love of 70 or more makes the separation hurt p as well: at 75 the old partner shows -50
        // and p -30, at 69 p shows nothing.
        if (p.getlove(q) > 69) preview(p.id(), -30);
    }
    if (n != -1) {
        person& chosen = dns::person_at(n);
        const int r = chosen.par();
        if (dns::checklive(r)) {
            preview(r, -50);
            if (chosen.getlove(r) > 69) preview(n, -30);
        }
    }
    return tie_preview::previewed;
}

// X's tie with its living partner Y is broken at the ruler's order.
void break_tie(person& x) {
    // The tie is a marriage when waitm is below 1 and a betrothal otherwise, which picks the
    // records and the break call. Titles and y are taken before the break, so the records show the
    // standing both had while still tied.
    const int ruler = dns::kingid();
    person& y = dns::person_at(x.par());
    const int xt = x.rejobint(false), yt = y.rejobint(false);
    person& r = dns::person_at(ruler);
    if (x.waitm() < 1) {
        const std::vector<int> told{289, ruler, yt, y.id(), xt, x.id()};
        y.addhistory(told);
        r.addhistory({290, yt, y.id(), xt, x.id()});
        x.addhistory(told);
        x.breakmarry(true);
    } else {
        const std::vector<int> told{287, xt, x.id(), ruler, yt, y.id()};
        y.addhistory(told);
        r.addhistory({288, yt, y.id(), xt, x.id()});
        x.addhistory(told);
        x.breakpremarry(true);
    }
    y.addlo(ruler, -50, false, true);
    if (x.getlove(y.id()) > 69) x.addlo(ruler, -30, false, true);
}

// A newly matched person who loves the ruler schemes.
void resent_match(person& who) {
    const int ruler = dns::kingid();
    if (who.getlove(ruler) <= 69) return;
    who.blacknum(who.blacknum() + platform::rand_range(1, 50));
    who.addhistory({98, who.rejobint(false), who.id(), ruler});
}

tie_change apply_partner(person& p, int n) {
    tie_change out;
    if (n != -1 && dns::find_person(dns::getboss(n))) {
        person& chosen = dns::person_at(n);
        // Loyalty 29 with love 70 meets the test; loyalty 30 or love 69 does not.
        if (dns::person_at(dns::getboss(n)).getloyalty(dns::kingid()) <= 29 && chosen.getlove(p.id()) > 69)
            out = {true, dns::renamel(n), dns::rename(n)};
    }
    if (dns::checklive(p.par()) && p.par() != n) break_tie(p);
    // Choosing nobody ends here, with p's old tie broken and no new one made.
    if (n == -1) return out;
    person& chosen = dns::person_at(n);
    if (dns::checklive(chosen.par())) break_tie(chosen);
    // Titles are read after the old ties are broken and before the betrothal, so all three records
    // of the match agree.
    const int pt = p.rejobint(false), nt = chosen.rejobint(false);
    dns::person_at(dns::kingid()).addhistory({291, pt, p.id(), nt, n});
    dns::premarry(n, p.id(), false);
    const std::vector<int> match{89, nt, n, pt, p.id()};
    chosen.addhistory(match);
    p.addhistory(match);
    resent_match(p);
    resent_match(chosen);
    return out;
}

}  // namespace

tie_preview preview_tie_change(person& p, int kind, const chosen_ties& c) {
    reset_previews();
    if (unchanged(p, kind, c)) return tie_preview::unchanged;
    if (kind == 0) {
        const int m = p.ma();
        if (dns::checklive(m)) preview(m, -30);
        if (c.mentor != -1) preview(c.mentor, 15);
        return tie_preview::previewed;
    }
    if (kind == 1) {
        const int c0 = p.fr0(), c1 = p.fr1();
        const int a0 = c.companion0, a1 = c.companion1;
        // Going from companions 5 and 7 to 7 and 9 previews -10 for 5 and +10 for 9; 7 is found in
        // both pairs and gets nothing.
        for (int f : {c0, c1})
            if (dns::checklive(f) && f != a0 && f != a1) preview(f, -10);
        for (int a : {a0, a1})
            if (a != -1 && a != c0 && a != c1) preview(a, 10);
        return tie_preview::previewed;
    }
    return preview_partner(p, c.partner);
}

tie_change apply_tie_change(person& p, int kind, const chosen_ties& c) {
    reset_previews();
    if (kind == 0) {
        p.setma(c.mentor);
    } else if (kind == 1) {
        // With slots 5 and 7 and the choice 7 and 9, the first swap gives 9 and 7, so 7 stays in
        // slot 1 and 9 takes the place of 5.
        int a0 = c.companion0, a1 = c.companion1;
        // A kept companion keeps his slot.
        if (a0 == p.fr1()) std::swap(a0, a1);
        if (a1 == p.fr0()) std::swap(a0, a1);
        p.setfr(0, a0);
        p.setfr(1, a1);
    } else if (kind == 3) {
        return apply_partner(p, c.partner);
    }
    return {};
}

}  // namespace dns
