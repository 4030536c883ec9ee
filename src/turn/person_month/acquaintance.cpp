// Row 31: a grown person outside the inner palace meets somebody at the same place: a neighbour, or in a nearly
// empty place a newcomer the world provides. The meeting may start a friendship, a dislike or love.
#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

// Taken where the meeting asks it (the test may draw).
bool drawn_to(person& p, const person& k) { return p.checkfallin(k.id(), false) && k.age() >= 18; }

// k may fall for the person, at 0.3.
void k_falls(person& p, person& k) {
    if (!chance(0.3)) return;
    k.addlove(p.id(), int_from(50, 79), false);
    k.addlo(p.id(), 20, false, true);
}

// Love on either side, each at 0.3, with the loyalty that comes with it.
void love_pair(person& p, person& k) {
    if (chance(0.3)) {
        p.addlove(k.id(), int_from(50, 79), false);
        p.addlo(k.id(), 20, false, true);
    }
    k_falls(p, k);
}

int acquaintance_of(const person& p) {
    const auto* here = dns::posperson.find(p.pos());
    if (here && *here && (*here)->size() >= 2) {
        const auto& list = **here;
        return list[static_cast<size_t>(int_from(0, static_cast<int>(list.size()) - 1))];
    }
    // A foreign court's newcomer is placed at its border province, so the meeting fails on the place.
    const int place = p.pos() == 30 ? 8 : (p.pos() == 20 ? 2 : p.pos());
    return dns::creatpersonjob(0, place);
}

void first_impression(person& p, person& k, int j, const month_context& m) {
    const int id = p.id();
    const int kid = k.id();
    auto record = [&](int type, int e) {
        on_both(p, k, {type, p.rejobint(false), id, e, k.rejobint(false), kid});
    };
    if (j == 0) {
        record(770, int_from(3, 4));
        p.addlo(kid, 30, false, true);
        k.addlo(id, int_from(5, 29), false, true);
        if (drawn_to(p, k)) love_pair(p, k);
        return;
    }
    // Strangers only: any feeling toward k, good or bad, leaves the meeting without a story.
    if (p.getloyalty(kid) != 0) return;
    if (j <= 4) {
        const int e = j + 3;
        if (drawn_to(p, k) && chance(0.3)) {
            record(771, e);
            p.addlo(kid, 50, false, true);
            p.addlove(kid, int_from(50, 79), false);
        } else if (chance(0.3)) {
            record(772, e);
            p.addlo(kid, int_from(5, 29), false, true);
            k.addlo(id, int_from(5, 29), false, true);
            if (drawn_to(p, k)) love_pair(p, k);
        } else if (chance(0.3)) {
            record(773, e);
            p.addlo(kid, -10, false, true);
            k.addlo(id, int_from(5, 29), false, true);
            if (drawn_to(p, k)) k_falls(p, k);
        }
        return;
    }
    // The month's beloved (row 18), fixed before this row.
    if ((m.has_month_values ? m.beloved : p.findlove()) != -1) return;
    const int e = j - 2;
    if (drawn_to(p, k) && chance(0.3)) {
        record(774, e);
        p.addlove(kid, int_from(50, 79), false);
        p.addlo(kid, 50, false, true);
    } else if (chance(0.3)) {
        record(775, e);
        k.addlo(id, 40, false, true);
        p.addlo(kid, 40, false, true);
    } else if (chance(0.3)) {
        record(776, e);
        p.addlo(kid, 40, false, true);
    }
}

}  // namespace

month_step acquaintance(person& p, month_context& m) {
    if (p.age() < 18 || p.age() > 35 || p.pjob() >= 80 || p.ishougong()) return month_step::go_on;
    if (!chance(0.1)) {
        const bool lonely_meets = chance(0.3);
        if (!lonely_meets || p.loyalty.size() >= 5) return month_step::go_on;
    }
    const int kid = acquaintance_of(p);
    if (kid == -1 || kid == p.id()) return month_step::go_on;
    person& k = dns::person_at(kid);
    if (k.age() < 10 || p.job() == 9 || k.ishougong() || !dns::checklive(kid) || k.pos() != p.pos())
        return month_step::go_on;
    first_impression(p, k, int_from(0, 11), m);
    return month_step::go_on;
}

}  // namespace person_month
