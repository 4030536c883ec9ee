#include "rules/justice/victory_report.h"

#include <algorithm>

#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/justice/petitions.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace dns {
namespace {

constexpr int victory_banquet = 9;

// Courtiers at the capital may fall for a young victor.
void admirers(person& g) {
    for (int id : liveperson) {
        person& p = person_at(id);
        // The live list is the month's: someone in it may have died since.
        if (!p.live() || p.pos() != 0 || p.job() == 9) continue;
        if (platform::rand01() >= 0.05f || !p.checkfallin(g.id(), true)) continue;
        p.addlo(g.id(), platform::rand_range(5, 20), false, true);
        p.addhistory({253, p.rejobint(false), id, g.rejobint(false), g.id()});
        p.addlove(g.id(), platform::rand_range(60, 90), false);
    }
}

// The most influential of those at court loyal to the general (50 or more), -1 when none has any influence.
int patron_of(const person& g) {
    const int king = kingid();
    int best = -1;
    int best_eff = 0;
    for (const auto& [id, loyalty] : g.reloyalty) {
        if (id == king || !checklive(id)) continue;
        const person& p = person_at(id);
        if (p.getloyalty(g.id()) < 50 || p.pos() != 0 || p.age() < 15 || p.mourning() >= 1) continue;
        if (p.eff > best_eff) {
            best = id;
            best_eff = p.eff;
        }
    }
    return best;
}

// A patron of standing who is loyal to the ruler asks for the banquet; any other gives it at once.
bool asks_the_ruler(const person& patron) {
    const bool standing = (patron.jobl() >= 1 && patron.jobl() <= 4) ||
                          std::find(apply2pjob.begin(), apply2pjob.end(), patron.pjob()) != apply2pjob.end();
    return standing && patron.getloyalty(kingid()) >= 30 && patron.pos() == 0;
}

}  // namespace

void reportsuc(int pid, int army) {
    person& g = person_at(pid);
    g.pos(0);
    g.addflag(mark::march_order);
    g.addhistory({345, army, g.rejobint(false), pid});
    if (g.age() <= 46) admirers(g);

    const int patron = patron_of(g);
    if (patron == -1) return;
    person& p = person_at(patron);
    const std::vector<int> banquet{victory_banquet, patron, pid};
    if (asks_the_ruler(p))
        addapply(2, banquet);
    else
        cparty(banquet, p.pos(), true);
    addgossip({39, pid});
    check10apply0(0, patron);
}

}  // namespace dns
