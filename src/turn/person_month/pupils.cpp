// Row 28: a child of the ruler asks for a mentor and for a companion, a teacher spends time with the most gifted
// pupil, and a pupil is taught.
#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "rules/justice/petitions.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

// A pupil measured by the teacher's own stronger skill.
float main_skill(const person& of, const person& by) { return by.skill1() > by.skill0() ? of.skill1() : of.skill0(); }

// Picks the older officer who scores highest on one measure drawn for this request and files a
// type 3 petition naming that officer. Nothing is filed when a living mentor exists, at age 31 or
// more, or when no officer qualifies.
void ask_for_mentor(person& p) {
    if (dns::checklive(p.ma()) || p.age() >= 31 || !chance(0.1)) return;
    mentor_measure what = mentor_measure::skill;
    // With sex 4 the second draw is reached only after the first fails, so the odds are 80%
    // influence, 6% prestige (0.2 * 0.3) and 14% skill. Everyone else gets 30% prestige and 70%
    // skill.
    if (p.sex() == 4 && chance(0.8)) {
        what = mentor_measure::influence;
    } else if (chance(0.3)) {
        what = mentor_measure::prestige;
    }
    const bool skill1 = p.skills1() > p.skills0();
    const int id = p.id();
    int chosen = -1;
    float best = 0.0f;
    for (int o : dns::allofficer) {
        if (o == id) continue;
        const person& x = dns::person_at(o);
        // Loyalty is tested in both directions and zero passes; only a negative value on either
        // side rules an officer out.
        if (x.getloyalty(id) < 0 || x.age() <= p.age() || p.getloyalty(o) < 0) continue;
        const float v = measure_of(x, what, skill1);
        // The strict comparison starting from zero means an officer measuring 0 is not chosen, and
        // a tie keeps the one met first.
        if (v > best) {
            best = v;
            chosen = o;
        }
    }
    if (chosen != -1) dns::addapply(3, {9, id, chosen});
}

// A playmate of about the same age at the capital, free, and not of the ruler's own line.
bool may_be_companion(const person& p, int o) {
    if (o == p.id() || !dns::checklive(o)) return false;
    const person& x = dns::person_at(o);
    const int king = dns::kingid();
    // The age window is five years either way with a floor of 5: a child of 7 may have companions
    // aged 5 to 12.
    return !x.isfr() && x.pos() == 0 && x.age() >= 5 && x.age() >= p.age() - 5 && x.age() <= p.age() + 5 &&
           x.mo() != king && o != king;
}

void ask_for_companion(person& p) {
    if (dns::checklive(p.fr0()) && dns::checklive(p.fr1())) return;
    if (p.age() >= 21 || !chance(0.1)) return;
    const int id = p.id();
    int c1 = -1, v1 = 0;
    // Only love above zero counts here, and the other's feeling is not asked; the loyalty pass
    // below also requires that the other's loyalty toward this person is not negative.
    for (const auto& [o, value] : p.love)
        if (value > v1 && may_be_companion(p, o)) {
            c1 = o;
            v1 = value;
        }
    int c2 = -1, v2 = 0;
    for (const auto& [o, value] : p.loyalty)
        if (value > v2 && may_be_companion(p, o) && dns::person_at(o).getloyalty(id) >= 0) {
            c2 = o;
            v2 = value;
        }
    // Nobody found still asks the ruler, naming nobody.
    dns::addapply(3, {8, id, c1 != -1 && v1 >= v2 - 20 ? c1 : c2});
}

void gifted_pupil(person& p) {
    if (p.apps.empty() || !chance(0.1)) return;
    const int id = p.id();
    int young = -1, grown = -1;
    float best_young = 0.0f, best_grown = 0.0f;
    for (int a : p.apps) {
        if (!dns::checklive(a) || p.getloyalty(a) < 1) continue;
        const person& x = dns::person_at(a);
        const float v = main_skill(x, p);
        // A young pupil must share the teacher's pos, while a grown one may be anywhere. A young
        // one elsewhere fails both branches and is skipped.
        if (v > best_young && x.age() <= 20 && x.pos() == p.pos()) {
            young = a;
            best_young = v;
        } else if (v > best_grown && x.age() >= 21) {
            grown = a;
            best_grown = v;
        }
    }
    const bool skill1 = p.skill1() > p.skill0();
    // Even when the grown pupil is the better one, this branch needs a second one-in-ten draw;
    // otherwise the month goes to the young pupil, if there is one.
    if (best_grown > best_young && grown != -1 && chance(0.1)) {
        person& g = dns::person_at(grown);
        p.addlo(grown, 50, false, true);
        g.addlo(id, 50, false, true);
        g.skill0(g.skill0() + 5.0f);
        dns::addgossip({147, grown, id});
        on_both(p, g, {skill1 ? 694 : 693, p.rejobint(false), id, grown});
    } else if (young != -1) {
        person& y = dns::person_at(young);
        p.addlo(young, 5, false, true);
        y.addlo(id, 5, false, true);
        if (chance(0.1) && y.pos() == p.pos()) {
            on_both(p, y, {748, p.rejobint(false), id, young});
            p.famiban(young, false);
        } else if (skill1) {
            on_both(p, y, {696, p.rejobint(false), id, young});
        } else {
            on_both(p, y, {695, young, id});
        }
    }
}

// The same bond seen from the pupil's side: both gain 10 loyalty, and the mentor's stronger skill
// selects the record, with a tie counting as skill0.
void taught(person& p) {
    const int ma = p.ma();
    if (!dns::checklive(ma) || !chance(0.05) || p.getloyalty(ma) < 1) return;
    person& mentor = dns::person_at(ma);
    mentor.addlo(p.id(), 10, false, true);
    p.addlo(ma, 10, false, true);
    on_both(p, mentor, {mentor.skill1() > mentor.skill0() ? 735 : 734, p.rejobint(false), p.id(), ma});
}

}  // namespace

// The two requests are limited to the ruler's children from age 6, but the teaching steps run for
// every person passed in, each with its own draws.
month_step mentor_requests_and_pupils(person& p, month_context&) {
    if (child_of_ruler(p) && p.age() >= 6) {
        ask_for_mentor(p);
        ask_for_companion(p);
    }
    gifted_pupil(p);
    taught(p);
    return month_step::go_on;
}

}  // namespace person_month
