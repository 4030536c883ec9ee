// Row 29: a child of the ruler spends time with a companion, a young pupil meets a fellow pupil as friend or
// rival, and a youth without a mentor takes one from the persons it trusts.
#include <array>

#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

constexpr std::array<int, 5> fellow_friendship{687, 688, 689, 691, 692};

// Each of the two may come to love the other.
void love_draws(person& p, person& c) {
    if (p.checkfallin(c.id(), false) && chance(0.3)) p.addlove(c.id(), int_from(20, 49), false);
    if (c.checkfallin(p.id(), false) && chance(0.3)) c.addlove(p.id(), int_from(20, 49), false);
}

void warm_both(person& p, person& c) {
    p.addlo(c.id(), int_from(5, 19), false, true);
    c.addlo(p.id(), int_from(5, 19), false, true);
}

void time_with_companion(person& p) {
    const bool live0 = dns::checklive(p.fr0());
    if (p.age() >= 21 || !child_of_ruler(p) || !(live0 || dns::checklive(p.fr1())) || !chance(0.1)) return;
    int c = p.fr0();
    if (!live0) {
        c = p.fr1();
    } else if (chance(0.5) && dns::checklive(p.fr1())) {
        c = p.fr1();
    }
    // A first companion away (or gone, with the record kept) leaves the second.
    if (p.fr0() != -1 && dns::person_at(p.fr0()).pos() != p.pos()) c = p.fr1();
    if (!dns::checklive(c)) return;
    person& comp = dns::person_at(c);
    if (comp.pos() != p.pos()) return;
    warm_both(p, comp);
    on_both(p, comp, {686 + int_from(0, 3), p.rejobint(false), p.id(), 61, c});
    love_draws(p, comp);
}

// How the person sees a fellow pupil: older or younger, by sex code.
int fellow_code(const person& fellow, const person& p) {
    const bool older = fellow.isoldthan(p.id());
    if (fellow.sex() == 3) return older ? 3 : 4;
    return older ? 10 : 11;
}

bool fellow_here(const person& p, int a) {
    return a != p.id() && dns::checklive(a) && dns::person_at(a).pos() == p.pos();
}

void fellow_pupil(person& p) {
    if (p.age() >= 21 || !dns::checklive(p.ma()) || child_of_ruler(p) || !chance(0.1)) return;
    person& mentor = dns::person_at(p.ma());
    int count = 0;
    for (int a : mentor.apps)
        if (fellow_here(p, a)) ++count;
    if (count == 0) return;
    // The k-th fellow by a second walk: the set does not change in between, and nothing is copied.
    int k = int_from(0, count - 1);
    int chosen = -1;
    for (int a : mentor.apps)
        if (fellow_here(p, a) && k-- == 0) {
            chosen = a;
            break;
        }
    person& fellow = dns::person_at(chosen);
    const int f = fellow_code(fellow, p);
    const float r = draw();
    if (r * 100.0f < static_cast<float>(p.blacknum() / 2) && mentor.skill0() >= mentor.skill1() &&
        fellow.skill0() >= p.skill0()) {
        p.addlo(chosen, int_from(1, 9), false, true);
        on_both(p, fellow, {690, f, chosen, p.id()});
        return;
    }
    warm_both(p, fellow);
    on_both(p, fellow,
            {fellow_friendship[static_cast<size_t>(int_from(0, 4))], p.rejobint(false), p.id(), f, chosen});
    love_draws(p, fellow);
}

bool in_list(const std::vector<int>& list, int id) {
    for (int x : list)
        if (x == id) return true;
    return false;
}

void find_mentor(person& p, const month_context& m) {
    if (child_of_ruler(p) || p.age() < 6 || p.age() > 19 || dns::checklive(p.ma()) || p.isjian() || p.pjob() < 0 ||
        !chance(0.1))
        return;
    const mentor_measure what = chance(0.3) ? mentor_measure::prestige : mentor_measure::skill;
    const bool skill1 = p.skills1() > p.skills0();
    const int king = dns::kingid();
    int chosen = -1;
    float best = 0.0f;
    for (const auto& [o, value] : p.loyalty) {
        if (value < 1 || !dns::checklive(o)) continue;
        const person& x = dns::person_at(o);
        if (x.pos() != p.pos() || x.age() < p.age() + 10 || x.age() < 25 || in_list(m.close_family, o) ||
            o == king || o == p.mo() || o == p.fa() || x.apps.size() >= 10)
            continue;
        const float v = measure_of(x, what, skill1);
        if (v > best) {
            best = v;
            chosen = o;
        }
    }
    if (chosen == -1) return;
    // Parents who measure up teach the child themselves.
    float parents = dns::checklive(p.fa()) ? measure_of(dns::person_at(p.fa()), what, skill1) : 0.0f;
    if (dns::checklive(p.mo())) {
        const float mother = measure_of(dns::person_at(p.mo()), what, skill1);
        if (mother > parents) parents = mother;
    }
    if (!(parents < best)) return;
    person& k = dns::person_at(chosen);
    const int id = p.id();
    p.ma(chosen);
    k.apps.add(id);
    on_both(p, k, {273, p.rejobint(false), id, k.rejobint(false), chosen});
    k.addlo(id, 30, false, true);
    p.addlo(chosen, 30, false, true);
    dns::addgossip({98, id, chosen});
}

}  // namespace

month_step companions_and_mentors(person& p, month_context& m) {
    time_with_companion(p);
    fellow_pupil(p);
    find_mentor(p, m);
    return month_step::go_on;
}

}  // namespace person_month
