// A rebuke by the ruler that turns into an accusation: an official of the censorate, loyal to the ruler and cool
// toward the rebuked person, accuses the person or the nearest office-holding relative (filed as untrue).
#include <algorithm>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/justice/petitions.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// A living relative other than the ruler who holds a post of 12 or more, or (parents only) a rank of 9 or more.
bool office_holder(int id, int king, int min_pjob) {
    if (id == king || !dns::checklive(id)) return false;
    const person& r = dns::person_at(id);
    return r.job() >= 12 || (min_pjob > 0 && r.pjob() >= min_pjob);
}

// Whom the accusation names, -1 for nobody.
int rebuke_target(const person& p) {
    const int king = dns::kingid();
    if (p.job() >= 12 || p.pjob() >= 1) return p.id();
    if (p.waitm() < 1 && office_holder(p.par(), king, 0)) return p.par();
    if (office_holder(p.mo(), king, 9)) return p.mo();
    if (office_holder(p.fa(), king, 9)) return p.fa();
    int lowest = -1;
    int lowest_jobl = 99;
    for (int c : p.cds) {
        if (!dns::checklive(c)) continue;
        const person& child = dns::person_at(c);
        if (child.pjob() >= 1) return c;
        if (child.jobl() >= 1 && child.jobl() < lowest_jobl) {
            lowest = c;
            lowest_jobl = child.jobl();
        }
    }
    return lowest;
}

}  // namespace

month_step rebuke(person& p, month_context& m) {
    if (!p.flags.contains(mark::rebuked_this_month)) return month_step::go_on;
    const int target = rebuke_target(p);
    if (target == -1) return month_step::go_on;
    const int king = dns::kingid();
    int filer = -1;
    for (int o : dns::rejobtp(10, false, false)) {
        const person& official = dns::person_at(o);
        const double r = draw();
        if (r < official.getloyalty(king) / 200.0 && official.getloyalty(p.id()) < 1) {
            filer = o;
            break;
        }
    }
    if (filer == -1) return month_step::go_on;
    const int kind = dns::lls[static_cast<size_t>(int_of_float(0.0f, static_cast<float>(dns::lls.size()) - 0.01f))];
    if (!m.has_family) fix_family(p, m);
    const bool grave = std::find(dns::hls.begin(), dns::hls.end(), kind) != dns::hls.end();
    if (grave && m.family.contains(filer)) return month_step::go_on;
    dns::addapply(0, {kind, filer, target, 0});
    return month_step::go_on;
}

}  // namespace person_month
