// The ruler's children and the consorts: a child who dislikes a consort earns that consort's hostility, and a
// consort hostile to the legal father of a passed-off child may expose him.
#include <vector>

#include "platform/random.h"
#include "rules/justice/petitions.h"
#include "rules/world/palace.h"
#include "turn/colleagues.h"
#include "turn/month_phases.h"
#include "turn/royal_children.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {
// Filled by estrangement_month and read by the later phases, so that one must run first in the
// month.
std::vector<int> consorts;
}  // namespace

const std::vector<int>& month_consorts() { return consorts; }

// The consort list is refreshed before the check for a ruler, so later phases do not see last
// month's list even when there is none. Each child turns at most one consort against it per month.
void estrangement_month() {
    consorts = dns::getallwife();
    const person* ruler = dns::find_person(dns::kingid());
    if (ruler == nullptr) return;
    const std::vector<int> children(ruler->cds.begin(), ruler->cds.end());
    for (int cid : children) {
        if (!dns::checklive(cid)) continue;
        person& c = dns::person_at(cid);
        if (c.age() < 8) continue;
        for (int qid : consorts) {
            // The roll is made only for a consort the child has negative loyalty to, at one chance
            // in ten.
            if (c.getloyalty(qid) >= 0 || !(platform::rand01() < 0.1f)) continue;
            person& q = dns::person_at(qid);
            q.addlo(cid, -20, false, true);
            write_on(pair_record(697, c, q), c, q);
            break;
        }
    }
}

void passed_off_children_month() {
    const int king = dns::kingid();
    const person* ruler = dns::find_person(king);
    if (ruler == nullptr) return;
    const std::vector<int> children(ruler->cds.begin(), ruler->cds.end());
    for (int cid : children) {
        const person& c = dns::person_at(cid);
        const int father = c.fa();
        if (c.mo0() == -1 || c.mo0() == king || !dns::checklive(father) || !(platform::rand01() < 0.05f)) continue;
        for (int qid : consorts) {
            // The legal father may be a consort too and would not expose himself.
            if (qid == father) continue;
            // The child's own roll and this one multiply: with a single consort at loyalty 10 or
            // less, 0.05 * 0.1 gives one chance in 200 a month.
            if (dns::person_at(qid).getloyalty(father) > 10 || !(platform::rand01() < 0.1f)) continue;
            dns::addapply(1, {8, qid, father, 1, cid});
            break;
        }
    }
}

}  // namespace turn
