// Row 17: a person living under a new record (flag 51) may be recognised by one member of the old family. Only
// the gossip and the records are written; the identities stay as they are.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {

month_step whispers(person& p, month_context&) {
    if (!p.flags.contains(mark::continues_one_who_left) || p.id() == dns::kingid() || !chance(0.1)) return month_step::go_on;
    const int old = p.oid();
    dns::person_at(old);
    for (int k : dns::getfami3(old)) {
        if (!dns::checklive(k)) continue;
        person& member = dns::person_at(k);
        if (member.getloyalty(old) < 50 || !chance(0.1)) continue;
        dns::addgossip({66, old});
        const std::vector<int> record{602, member.rejobint(false), k, p.id(), old};
        p.addhistory(record);
        member.addhistory(record);
        break;
    }
    return month_step::go_on;
}

}  // namespace person_month
