// Row 16: very rarely a guileless person leaves the court world with a scheming parent's or spouse's doing and goes
// on under a new record in a random province. That ends the month.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/world/leaving.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

bool scheming(int id) { return dns::checklive(id) && dns::person_at(id).blacknum() >= 70; }

}  // namespace

month_step scheming_relative(person& p, month_context&) {
    if (!chance(0.0002) || p.blacknum() > 50 || p.age() < 16) return month_step::go_on;
    const int king = dns::kingid();
    if (king != -1 && (p.mo() == king || p.id() == king)) return month_step::go_on;
    // Later relatives override earlier ones: the married spouse over the mother over the father.
    int code = -1;
    int relative = -1;
    if (scheming(p.fa())) {
        code = 6;
        relative = p.fa();
    }
    if (scheming(p.mo())) {
        code = 7;
        relative = p.mo();
    }
    if (p.waitm() < 1 && scheming(p.par())) {
        code = p.sex() == 3 ? 12 : 17;
        relative = p.par();
    }
    if (relative == -1) return month_step::go_on;
    const int id = p.id();
    dns::addgossip({77, id});
    p.addhistory({600, p.rejobint(false), id, code, relative});
    dns::leaveperson0(id, -1);
    return month_step::month_ends;
}

}  // namespace person_month
