// A person living under a new record may meet, at the same place, a member of the old record's family still
// loyal to it: a hint starts a search, a recognition merges the records back and ends the month.
#include "rules/world/impostors.h"
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// Loyalty is measured toward the old record oid, not toward p, so a member fond of p but below 40
// for the old record is passed over.
bool qualifies(person& p, const person& member, int oid) {
    return dns::checklive(member.id()) && member.age() >= 10 && p.pose(member) && !member.ishougong() &&
           member.getloyalty(oid) >= 40;
}

}  // namespace

month_step old_family(person& p, month_context&) {
    if (p.oid() == -1 || p.age() < 5) return month_step::go_on;
    person& o = dns::person_at(p.oid());
    const int oid = o.id();
    const int id = p.id();
    for (int m : dns::getfamiold(oid, false, true)) {
        person& member = dns::person_at(m);
        // Drawn before the test, so members passed over use up a draw too; moving it below would
        // shift every later random result of the month.
        const int k = int_from(1, 4);
        if (!qualifies(p, member, oid)) continue;
        const bool hides = o.flags.contains(mark::sent_away) || o.flags.contains(mark::twin_born_apart) || o.flags.contains(mark::exchanged_at_birth);
        if (hides && !o.flags.contains(mark::false_identity) && !o.flags.contains(mark::swap_set_right)) {
            // A failed first test falls through to the second draw, so a member already searching
            // (lookinto not -1) can still gain 30 to 59 loyalty toward p, at 0.001.
            if (member.lookinto() == -1 && chance(0.0005)) {
                member.lookinto(oid);
                member.addhistory({586, member.rejobint(false), m, k, p.rejobint(false), id});
            } else if (chance(0.001)) {
                member.addlo(id, int_from(30, 59), false, true);
                member.addhistory({587, member.rejobint(false), m, k, p.rejobint(false), id});
            }
        } else if ((o.flags.contains(mark::false_parents) && !o.flags.contains(mark::refused_by_family)) ||
                   (p.flags.contains(mark::continues_one_who_left) && !p.flags.contains(mark::found_by_family))) {
            // Recognition needs no draw. The record is built and given to both before
            // findlostmemoryp, so it keeps the posts as they stood before the records merge.
            const std::vector<int> record{588, member.rejobint(false), m, k, p.rejobint(false), id,
                                          o.rejobint(false), oid};
            member.addhistory(record);
            p.addhistory(record);
            dns::findlostmemoryp(member, p, o);
            return month_step::month_ends;
        }
        // The first member who qualifies uses up the month's meeting, even when no draw succeeded;
        // later members are not tried.
        return month_step::go_on;
    }
    return month_step::go_on;
}

}  // namespace person_month
