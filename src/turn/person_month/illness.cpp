// Health over a person's month: cure by a gift and recovery (row 4), falling ill (row 8, first), the lasting
// mark and the deaths of illness, old age and frailty (row 8, after the province's troubles), and the death
// after a long illness (row 11).
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// The first year of an era's count spares the old and the ill.
bool first_year() { return dns::ints["year"] == 1; }

}  // namespace

bool policy20_in_force() { return dns::flags["pro20"] && dns::ints["waitpro20"] < 1; }

// The chance climbs from 0.1 at age 0 to 0.3 at 15, holds to 46, then falls: 56 gives 0.3 - 0.3 *
// 10 / 20 = 0.15, and 66 reaches zero.
double recovery_chance(const person& p) {
    const int age = p.age();
    double chance = 0.3;
    if (age <= 14)
        chance = 0.3 - 0.2 * (15 - age) / 15.0;
    else if (age >= 46)
        chance = 0.3 - 0.3 * (age - 46) / 20.0;
    // The floor comes before the policy's bonus, so a person of 70 has 0.001, or 0.101 at place 0
    // while the policy is in force.
    if (chance <= 0) chance = 0.001;
    if (policy20_in_force() && p.pos() == 0) chance += 0.1;
    return chance;
}

month_step cure_and_recovery(person& p, month_context&) {
    const int id = p.id();
    // The gift is used up only by a cure; a failed draw leaves the flag set and the ordinary
    // recovery below still gets its try. After a cure the tag is gone, so the second test cannot
    // add a second record.
    if (p.flags.contains(mark::gift_this_month) && p.tags.contains(17) && chance(0.3)) {
        const int king = dns::kingid();
        p.removeflag(mark::gift_this_month);
        p.removetag(17);
        p.addlo(king, 15, false, true);
        p.addhistory({239, p.rejobint(false), id, king});
    }
    if (p.tags.contains(17) && chance(recovery_chance(p))) {
        p.removetag(17);
        p.addhistory({844, p.rejobint(false), id});
    }
    return month_step::go_on;
}

month_step falling_ill(person& p, month_context& m) {
    if (p.tags.contains(17) || !chance(m.deathrate)) return month_step::go_on;
    p.addtag(17);
    p.addhistory({348, p.rejobint(false), p.id()});
    return month_step::month_ends;
}

month_step illness_deaths(person& p, month_context& m) {
    const int id = p.id();
    if (p.tags.contains(17) && chance(0.001)) {
        dns::addgossip({130, id});
        p.blacknum(p.blacknum() + int_from(0, 9));
        // The record's code has to match the mark given: 3 goes with tag 13, 4 with tag 16.
        int code = 4;
        if (chance(0.5)) {
            p.addtag(13);
            code = 3;
        } else {
            p.addtag(16);
        }
        p.addhistory({360, p.rejobint(false), id, code});
        return month_step::month_ends;
    }
    if (p.tags.contains(17) && chance(0.05) && !first_year() && !dns::is_ruler(p.id())) {
        // Someone spared goes on to the tests below, which ask for 66 and 47 years, so nobody
        // under 27 dies in this step after being spared.
        const bool spared = p.age() < 27 && (dns::is_ruler(p.mo()) || p.pastlife() != -1);
        if (!spared) {
            p.dead(1, true);
            return month_step::month_ends;
        }
    }
    if (p.age() >= 66 && chance(m.deathrate) && !first_year() && !dns::is_ruler(p.id())) {
        p.dead(3, true);
        return month_step::month_ends;
    }
    if (p.age() >= 47 && p.tags.contains(0) && chance(0.1)) {
        p.dead(6, true);
        return month_step::month_ends;
    }
    return month_step::go_on;
}

month_step long_illness(person& p, month_context&) {
    if (!p.tags.contains(17)) return month_step::go_on;
    p.illtimer(p.illtimer() + 1);
    // The timer rises before the test, so a count of 29 becomes 30 and this month is the first
    // that can be fatal.
    if (p.illtimer() < 30 || !chance(0.05)) return month_step::go_on;
    const int id = p.id();
    dns::addgossip({105, id});
    p.addhistory({381, p.rejobint(false), id, int_of_float(1.0f, 4.99f)});
    p.dead(99, true);
    return month_step::month_ends;
}

}  // namespace person_month
