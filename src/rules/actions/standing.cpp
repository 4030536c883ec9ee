/*
 * Answers whether a person is beyond the ruler's hand, resets pending posts and raises clan rank
 * 13 to 11.
 */
#include "rules/actions/standing.h"

#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace actions {

const char* standing_refusal(int pid) { return dns::person_at(pid).bahu() ? "bahujob" : nullptr; }

void clear_pending_posts() {
    // The reset value is -1, not 0, because 0 is itself a pending change: displace gives it to a
    // holder pushed out of a post.
    for (int id : dns::liveperson) dns::person_at(id).tempjob(-1);
}

void clear_pending_post(int pid) { dns::person_at(pid).tempjob(-1); }

bool raise_clan_rank(int pid) {
    person& p = dns::person_at(pid);
    if (p.pjob() != 13) return false;
    person& ruler = dns::person_at(dns::kingid());
    p.pjob(11);
    p.addhistory({248, p.id(), 11});
    ruler.addhistory({286, p.id()});
    // With waitm above 0 the partner is passed over, while p still rises.
    if (p.par() != -1 && p.waitm() <= 0) {
        person& partner = dns::person_at(p.par());
        partner.pjob(12);
        partner.addhistory({248, partner.id(), 12});
        partner.pre(partner.pre() + 10);
    }
    p.addlo(ruler.id(), 10, false, true);
    p.pre(p.pre() + 10);
    return true;
}

}  // namespace actions
