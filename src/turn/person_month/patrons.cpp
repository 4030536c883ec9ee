// Protégés and patrons: the month's sibling list is fixed here; one who saved someone looks after a protégé
// living under an assumed allegiance; one placed with a patron may change patron; a punished patron is helped.
#include "rules/justice/petitions.h"
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

bool placed(const person& v) { return v.flags.contains(mark::placed_with_patron) || v.flags.contains(mark::placed_with_cool_patron); }
bool allegiant(const person& v) { return v.flags.contains(mark::assumed_allegiance_a) || v.flags.contains(mark::assumed_allegiance_b); }

// Works on one random entry of didsave, in about one month in twenty. The empty test comes first
// because the index draw needs a range of at least 0 to 0.
void protege(person& p, const month_context& m) {
    if (p.didsave.empty() || !chance(0.05)) return;
    const auto at = static_cast<std::size_t>(int_from(0, static_cast<int>(p.didsave.size()) - 1));
    const int x = p.didsave[at];
    // Only an id with no record at all is erased, and that ends the attempt; someone who has a
    // record but is not alive stays in the list.
    if (dns::find_person(x) == nullptr) {
        p.didsave.erase(p.didsave.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
    if (!dns::checklive(x)) return;
    person& v = dns::person_at(x);
    if (placed(v) || !allegiant(v)) return;
    const int id = p.id();
    // Placement with a sibling comes before the pose test, so v may be elsewhere. The flag set
    // here makes placed(v) true, which keeps later months from handling v again.
    if (v.ben() == -1 && !m.siblings.empty() && chance(0.5)) {
        const int kid = m.siblings[static_cast<std::size_t>(int_from(0, static_cast<int>(m.siblings.size()) - 1))];
        person& k = dns::person_at(kid);
        v.ben(kid);
        // Both conditions are needed for the cool mark: loyalty 29 with p.eff 50 against k.eff 60
        // gives it, while loyalty 30 gives the ordinary one.
        v.addflag(k.getloyalty(id) < 30 && p.eff < k.eff ? mark::placed_with_cool_patron : mark::placed_with_patron);
        const std::vector<int> record{729, k.rejobint(false), kid, p.rejobint(false), id};
        v.addhistory(record);
        p.addhistory(record);
        return;
    }
    if (!p.pose(v)) return;
    const bool betrayed = v.flags.contains(mark::turned_secretly) || v.flags.contains(mark::turned_secretly_from_cool);
    // A failed draw here still leads to the last one: without a betrayal mark, reben gets -2 in
    // 50% of cases, -1 in 25%, and is not called in 25%. With a mark, -1 comes at 50%.
    if (!placed(v) && !betrayed && allegiant(v) && chance(0.5)) {
        const bool first = chance(0.5);
        const int type = v.flags.contains(mark::assumed_allegiance_a) ? (first ? 739 : 740) : (first ? 741 : 742);
        const std::vector<int> record{type, v.rejobint(false), x, p.rejobint(false), id};
        v.addhistory(record);
        p.addhistory(record);
        v.reben(id, -2, 0, 0);
        return;
    }
    if (chance(0.5)) v.reben(id, -1, 0, 0);
}

void new_patron(person& p) {
    if (!placed(p) || !dns::checklive(p.ben()) || !chance(0.1)) return;
    if (p.pose(dns::person_at(p.ben()))) p.refakeben(p.ben(), -1, 0, 0);
}

// Applies only to a person not placed, whose living patron has a negative pjob.
void punished_patron(person& p) {
    const int b = p.ben();
    if (!dns::checklive(b) || placed(p)) return;
    person& patron = dns::person_at(b);
    if (patron.pjob() >= 0 || !chance(0.1)) return;
    const int id = p.id();
    // The petition is filed before the pose test, so distance does not stop it. A pjob of -1 gives
    // 5, any lower one 6; an eff of 12 is passed as 120.
    if (p.eff >= 101) dns::addapply(3, {patron.pjob() == -1 ? 5 : 6, id, b, patron.eff * 10});
    if (!p.pose(patron)) return;
    dns::addgossip({136, id, b});
    const std::vector<int> record{914, id, p.pjob(), patron.rejobint(false), b};
    p.addhistory(record);
    patron.addhistory(record);
    patron.addlo(id, 10, false, true);
    if (patron.checkfallin(id, false)) patron.addlove(id, 30, false);
}

}  // namespace

// The sibling list must be filled first, since protege draws from it; has_siblings is set even
// when the list is empty.
month_step patrons(person& p, month_context& m) {
    p.getsisterswithage(m.siblings);
    m.has_siblings = true;
    protege(p, m);
    new_patron(p);
    punished_patron(p);
    return month_step::go_on;
}

}  // namespace person_month
