// An influential adult gives a banquet: a loyal office holder at the capital asks the ruler's leave, anyone else
// holds it at once; either way the censorate may take note.
#include <algorithm>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/banquets/banquets.h"
#include "rules/justice/petitions.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

bool hosts(person& p) {
    return p.pjob() >= 0 && p.pjob() <= 19 && p.eff >= 300 && p.age() >= 18 && chance(0.01) && p.mourning() < 1 &&
           !p.ishougong() && !p.isjian() && p.job() != 9;
}

int kind_by_skill1() { return chance(0.5) ? 12 : 4; }

}  // namespace

month_step banquet(person& p, month_context&) {
    if (!hosts(p)) return month_step::go_on;
    const int id = p.id();
    int kind;
    int cohost = -1;
    if (p.skill1() > draw() * 100) {
        kind = kind_by_skill1();
    } else if (p.skill0() > draw() * 100) {
        kind = 6;
    } else if (p.pos() == 0) {
        kind = 5;
        cohost = dns::person_at(dns::getjob9person(id)).id();
    } else {
        kind = p.skill1() < p.skill0() ? 6 : kind_by_skill1();
    }
    const std::vector<int> content = kind == 5 ? std::vector<int>{5, id, cohost} : std::vector<int>{kind, id};
    const bool asks = (p.jobl() >= 1 && p.jobl() <= 4) ||
                      std::find(dns::apply2pjob.begin(), dns::apply2pjob.end(), p.pjob()) != dns::apply2pjob.end();
    if (asks && p.getloyalty(dns::kingid()) >= 30 && p.pos() == 0 && kind != 12)
        dns::addapply(2, content);
    else
        dns::cparty(content, p.pos(), true);
    dns::check10apply0(0, id);
    return month_step::go_on;
}

}  // namespace person_month
