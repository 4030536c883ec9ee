// The months to a wedding and the months of mourning: the countdown, a betrothal that runs out with a partner
// gone, the wedding held or put off until both are of age.
#include "turn/person_month/pieces.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

void wedding_due(person& p, person& q) {
    if (p.flags.contains(mark::marriage_decreed) && q.flags.contains(mark::marriage_decreed)) return;  // a decreed marriage is the decree's
    if (p.age() >= 18 && q.age() >= 18) {
        dns::marry(p.id(), q.id(), 0, true);
        return;
    }
    const int younger = p.age() < 18 ? p.age() : q.age();
    const int wait = (18 - younger) * 12 + p.waitm();
    p.waitm(wait);
    q.waitm(wait);
}

void countdown(person& p) {
    if (p.waitm() < 1 || p.par() == -1 || (p.waitm() == 1 && p.flags.contains(mark::marriage_decreed))) return;
    person& q = dns::person_at(p.par());
    p.waitm(p.waitm() - 1);
    if (!dns::checklive(q.id())) {
        q.waitm(p.waitm());
        if (p.waitm() < 1) {
            const std::vector<int> record{886, q.id(), p.id()};
            p.break_off_with(q, record);
        }
        return;
    }
    // A living partner counts down in its own month.
    if (p.waitm() < 1) wedding_due(p, q);
}

}  // namespace

month_step betrothal(person& p, month_context&) {
    countdown(p);
    if (p.mourning() >= 1) p.mourning(p.mourning() - 1);
    return month_step::go_on;
}

}  // namespace person_month
