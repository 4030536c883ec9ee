#include "rules/world/palace_rank_change.h"

#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace dns {
namespace {

constexpr int jealousy = -10;
constexpr int pushed_down_grudge = -20;

// The consorts a rise into pjob crowds lose loyalty toward the ruler: every holder of rank 19 or 6, or the first
// holder of each of ranks 2 to 5 (the one raised among them, when she is that holder).
void crowd_consorts(int pjob, int king) {
    auto resent = [king](int holder) { dns::person_at(holder).addlo(king, jealousy, true, true); };
    if ((pjob == 19 || pjob == 6) && dns::pjobcontain(pjob)) {
        for (int holder : dns::pjobp.at(pjob)) resent(holder);
    } else if (pjob >= 2 && pjob <= 5) {
        for (int rank = 2; rank <= 5; ++rank)
            if (const int first = dns::repjobp(rank); first != -1) resent(first);
    }
}

}  // namespace

int palace_rank_value(int pjob) {
    const auto* row = dns::pjobstate.find(pjob);
    return row ? (*row)[2] : 0;
}

void preview_palace_rank_changes() {
    for (int id : dns::liveperson) dns::person_at(id).temployalty(0);

    const int king = dns::kingid();
    const person* ruler = dns::find_person(king);
    if (!ruler) return;
    const int ruler_eff = ruler->eff;
    for (int id : dns::liveperson) {
        if (!dns::checklive(id)) continue;
        person& p = dns::person_at(id);
        const int t = p.tempjob();
        if (t == -1 || t == p.pjob()) continue;
        const int f = palace_rank_value(t) - palace_rank_value(p.pjob());
        // Whole shares of the ruler's influence: anyone as influential as the ruler is not moved at all.
        const int share = ruler_eff != 0 ? p.eff / ruler_eff : 0;
        const int factor = 1 - share >= 1 ? 1 - share : 0;
        // Only a rise crowds the others; a fall is no one's threat, even when the fallen shrug it off.
        if (f >= 0) crowd_consorts(t, king);
        p.addlo(king, factor * f, true, true);
    }
}

void apply_palace_rank_changes() {
    const int king = dns::kingid();
    person* ruler = dns::find_person(king);
    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        const int t = p.tempjob();
        if (t == -1) continue;
        const int old = p.rejobint(false);
        p.pjob(t);
        p.tempjob(-1);
        const int now = p.rejobint(false);
        p.addhistory({9, id, old, now});
        if (ruler) ruler->addhistory({246, old, id, now});
    }

    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        if (ruler && id != king && dns::checklive(id) && p.temployalty() != 0)
            p.setloyalty(king, p.getloyalty(king) + p.temployalty(), false, true);
    }
    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        p.temployalty(0);
        if (p.tempen() != -1) {
            // Pushed down by a rival's rise: a grudge against her.
            if (dns::find_person(p.tempen())) p.addlo(p.tempen(), pushed_down_grudge, false, true);
            p.tempen(-1);
        }
    }

    dns::cpjobnum();
}

void change_palace_ranks() {
    preview_palace_rank_changes();
    apply_palace_rank_changes();
    root::palace_ranks_changed();
}

}  // namespace dns
