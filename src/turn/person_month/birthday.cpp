// The birthday part of a person's month: the unseen death of a departed person nobody continues, retirement of
// servants and attendants, the heir coming of age, and the visits of lovers and of an over-mighty person's
// followers.
#include <algorithm>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/justice/petitions.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

bool visited(const month_context& m, int id) {
    return std::find(m.visitors.begin(), m.visitors.end(), id) != m.visitors.end();
}

// The visit's record on both: at the person's own place, or from afar with the visitor's place.
void write_visit(person& p, person& k, int same_place_type) {
    const int kid = k.id();
    const std::vector<int> list =
        k.pos() == p.pos()
            ? std::vector<int>{same_place_type, k.rejobint(false), kid, p.rejobint(false), p.id()}
            : std::vector<int>{527, k.rejobint(false), kid, k.pos(), p.rejobint(false), p.id()};
    p.addhistory(list);
    k.addhistory(list);
}

// Lovers come first; the walk writes loyalty and love of the person toward others, never anyone's love toward
// the person, so relove is walked as it stands.
void lovers_visit(person& p, month_context& m) {
    for (const auto& [k, love] : p.relove) {
        if (love < 70) continue;
        person& lover = dns::person_at(k);
        if (lover.age() < 6 || !dns::checklive(k) || m.birthday_family.contains(k)) continue;
        m.visitors.push_back(k);
        p.addlo(k, int_from(0, 5), false, true);
        write_visit(p, lover, lover.pos() == p.pos() && p.getloyalty(k) < 0 ? 836 : 526);
        p.addlove(k, int_from(0, 9), false);
    }
}

// Then those loyal to an over-mighty person, now and then, or when they need a friend in a pending case.
// Nothing before the over-mighty test draws or writes, so a person who is not over-mighty walks nothing, and an
// entry below 1 is passed over before its record is read.
void followers_visit(person& p, month_context& m) {
    if (!p.bahu()) return;
    for (const auto& [k, loyal] : p.reloyalty) {
        if (loyal < 1 || !dns::checklive(k)) continue;
        person& follower = dns::person_at(k);
        if (follower.age() < 6 || visited(m, k)) continue;
        // The old record of a family member who left and was never found again.
        if (m.birthday_family.contains(follower.oid()) && follower.flags.contains(mark::continues_one_who_left) &&
            !follower.flags.contains(mark::found_by_family) && !follower.flags.contains(mark::refused_by_family))
            continue;
        if (loyal < 1 || !p.bahu()) continue;
        if (!chance(0.1) && !dns::checkonls(k, false)) continue;
        if (visited(m, k) || m.birthday_family.contains(k)) continue;
        p.addlo(k, int_from(0, 2), false, true);
        m.visitors.push_back(k);
        write_visit(p, follower, 526);
    }
}

}  // namespace

month_step birthday(person& p, month_context& m) {
    if (p.leave() && p.nid() == -1) {
        const double r = draw();
        if (r < p.deathrate()) {
            p.live(false);
            return month_step::month_ends;
        }
    }
    if (p.leave()) return month_step::go_on;
    const int id = p.id();
    // The ruler has no visitors. Every lover who could come must have a record: checked before the birthday
    // changes anything.
    const bool visits = id != dns::kingid();
    if (visits)
        for (const auto& [k, love] : p.relove)
            if (love >= 70) dns::person_at(k);
    if (p.age() >= 35 && p.job() >= 6 && p.job() <= 8) {
        p.addhistory({426, id, p.job()});
        p.job(0);
        p.jobl(0);
    }
    if (p.age() >= 45 && p.job() == 10) {
        p.addhistory({428, id});
        p.job(0);
        p.jobl(0);
    }
    if (p.pjob() == 9 && p.job() != 11 && p.age() >= 18) {
        p.addhistory({427, id});
        p.job(11);
        p.jobl(dns::chart_row(11)[0]);
        p.pos(0);
        dns::changefamipos(id, 0, true);
    }
    if (!visits) return month_step::go_on;

    m.visitors.clear();
    m.birthday_family.clear();
    for (int k : dns::getfami3(id)) m.birthday_family.add(k);
    lovers_visit(p, m);
    followers_visit(p, m);
    return month_step::go_on;
}

}  // namespace person_month
