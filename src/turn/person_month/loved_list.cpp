// Row 32: the person's loved list of the month, and the break with a beloved of a foreign court at war.
#include <algorithm>
#include <array>

#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

constexpr std::array<int, 5> kingdom_ranks[] = {{80, 81, 82, 83, 84}, {90, 91, 92, 93, 94}};

bool holds(const auto& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

void fix_loved(person& p, month_context& m) {
    m.loved.clear();
    const int king = dns::kingid();
    for (const auto& [other, value] : p.love)
        if (value >= 70 && other != king && dns::checklive(other)) m.loved.push_back(other);
    m.has_loved = true;
}

month_step loved_list(person& p, month_context& m) {
    fix_loved(p, m);
    if (p.jobl() < 1 && !holds(dns::zongshipjob, p.pjob())) return month_step::go_on;
    // The list stays as built: a beloved given up for the war is still on it this month.
    for (int kingdom = 0; kingdom <= 1; ++kingdom) {
        if (!dns::flags[kingdom == 0 ? "war0" : "war1"]) continue;
        for (int other : m.loved) {
            person& l = dns::person_at(other);
            if (!holds(kingdom_ranks[kingdom], l.pjob())) continue;
            on_both(p, l, {795, p.rejobint(false), p.id(), l.rejobint(false), other});
            p.setlove(other, 10);
            p.setloyalty(other, 10, false, true);
        }
    }
    return month_step::go_on;
}

}  // namespace person_month
