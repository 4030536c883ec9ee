// Row 36: the household. The partner's children by someone else, a favoured servant of an influential person, the
// supporters and enemies of one who lost a palace rank by punishment, and help given to such a one.
#include "rules/justice/petitions.h"
#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

void stepchild(person& p) {
    const int par = p.par();
    if (is_ruler(par) || !dns::checklive(par)) return;
    const int id = p.id();
    int found = -1;
    for (int c : dns::person_at(par).cds) {
        const person& x = dns::person_at(c);
        if (x.pos() != p.pos() || x.fa() == id || x.mo() == id || !dns::checklive(c) || x.age() > 30) continue;
        if (chance(0.3)) {
            found = c;
            break;
        }
    }
    if (found == -1) return;
    person& c = dns::person_at(found);
    if (is_ruler(c.mo())) return;
    // Never harsh to one's own child, whatever the records say.
    const bool harsh = p.blacknum() >= 50 && p.getloyalty(found) <= 49 && p.getlove(found) <= 69 &&
                       c.mo0() != id && c.fa0() != id;
    int type = 546;
    if (harsh) {
        c.addlo(id, int_from(-10, -4), false, true);
        c.blacknum(c.blacknum() + int_from(1, 7));
    } else {
        c.addlo(id, int_from(1, 5), false, true);
        type = c.getloyalty(id) >= 50 || c.getlove(id) >= 70 ? 544 : 545;
    }
    on_both(c, p, {type, p.rejobint(false), id, found});
}

void favoured_servant(person& p, const month_context& m) {
    if (p.eff < 100 || p.isjian() || !chance(0.1)) return;
    for (int sid : m.loved) {
        person& s = dns::person_at(sid);
        if (!p.pose(s) || !s.isjian()) continue;
        // The first servant found is the one; a place that only counts as the same does not do.
        if (s.pos() != p.pos()) return;
        const int id = p.id();
        s.addlo(id, int_from(0, 5), false, true);
        s.pre(s.pre() + 2.0f);
        s.addhistory({548, p.rejobint(false), id, s.job(), sid});
        s.addlove(id, int_from(0, 29), false);
        dns::addgossip({152, id, sid});
        return;
    }
}

// Supporters petition for the punished person, enemies at the same place take their chance.
void disgraced_circle(person& p) {
    if (p.pjob() >= 0) return;
    const int id = p.id();
    const int kind = p.pjob() == -1 ? 5 : 6;
    for (const auto& [a, value] : p.relove) {
        const person& s = dns::person_at(a);
        if (value >= 70 && dns::checklive(a) && s.pjob() >= 0 && s.eff >= 101 && chance(0.1))
            dns::addapply(3, {kind, a, id, s.eff * 10});
    }
    for (const auto& entry : p.reloyalty) {
        const int a = entry.first;
        const int value = entry.second;
        const person& s = dns::person_at(a);
        if (value >= 70) {
            if (dns::checklive(a) && s.pjob() >= 0 && s.age() >= 15 && s.eff >= 101 && chance(0.1))
                dns::addapply(3, {kind, a, id, s.eff * 10});
        } else if (value < 0 && dns::checklive(a) && s.pos() == p.pos() && s.age() >= 5 && chance(0.03)) {
            p.addlo(a, int_from(-40, -6), false, true);
            p.blacknum(p.blacknum() + int_from(0, 9));
            on_both(dns::person_at(a), p, {550, s.rejobint(false), a, id});
        }
    }
}

void help_the_disgraced(person& p) {
    if (p.isjian() || p.isrebel()) return;
    if (!(draw() * 100.0f < static_cast<float>((100 - p.blacknum()) / 10)) || !dns::pjobcontain(-1)) return;
    const int id = p.id();
    int helped = -1;
    for (int h : dns::pjobp.at(-1)) {
        const person& x = dns::person_at(h);
        // The person is never its own helper.
        if (h == id || !dns::checklive(h) || x.pos() != p.pos()) continue;
        if (p.getloyalty(h) < 0 && p.getlove(h) < 70) continue;
        if (chance(0.1)) {
            helped = h;
            break;
        }
    }
    if (helped == -1) return;
    person& h = dns::person_at(helped);
    h.addlo(id, int_from(50, 99), false, true);
    on_both(h, p, {549, h.job(), helped, p.rejobint(false), id});
    if (h.checkfallin(id, false)) h.addlove(id, int_from(70, 99), false);
}

}  // namespace

month_step household(person& p, month_context& m) {
    stepchild(p);
    favoured_servant(p, m);
    disgraced_circle(p);
    help_the_disgraced(p);
    return month_step::go_on;
}

}  // namespace person_month
