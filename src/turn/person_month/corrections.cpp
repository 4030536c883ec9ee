// Standing corrections at the start of a person's month: links, ranks and places brought in line with the world
// as it now is, and at most one beloved.
#include <algorithm>

#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

template <typename Table>
int index_in(const Table& table, int value) {
    const auto it = std::find(table.begin(), table.end(), value);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

// A clan pupil leaves a mentor who joined the rebels.
void drop_rebel_mentor(person& p) {
    if (!dns::checklive(p.ma())) return;
    person& mentor = dns::person_at(p.ma());
    if (!mentor.isrebel() || p.isrebel() || index_in(dns::zongshipjob, p.pjob()) == -1) return;
    const std::vector<int> record{878, p.rejobint(false), p.id(), mentor.rejobint(false), mentor.id()};
    p.ma(-1);
    mentor.apps.erase(p.id());
    p.addhistory(record);
    mentor.addhistory(record);
}

// The partner whose rank a spouse rank pairs with (alive or not), nullptr when no partner; looked up before the
// piece writes anything, so a bad id fails it untouched.
const person* rank_partner(const person& p) {
    if (index_in(dns::marrypjob1, p.pjob()) == -1 || p.par() == -1) return nullptr;
    return &dns::person_at(p.par());
}

// A spouse rank needs a partner holding the rank it pairs with.
void check_spouse_rank(person& p, const person* partner) {
    const int i = index_in(dns::marrypjob1, p.pjob());
    if (i == -1) return;
    if (!partner || partner->pjob() != dns::marrypjob0[static_cast<size_t>(i)]) p.pjob(0);
}

// Clan rank 15 is held under a parent of rank 11.
void check_clan_rank(person& p) {
    if (p.pjob() != 15) return;
    const person* fa = dns::find_person(p.fa());
    const person* mo = dns::find_person(p.mo());
    if ((fa && fa->pjob() == 11) || (mo && mo->pjob() == 11)) return;
    p.pjob(0);
}

// At most one living beloved: the ruler above all, else the first in the love map. Only existing entries are
// lowered, so the map is walked in place.
void single_beloved(person& p) {
    if (p.tags.contains(12)) return;
    const int king = dns::kingid();
    bool kept = p.getlove(king) >= 70;
    for (const auto& [k, love] : p.love) {
        if (love < 70 || k == king || !dns::checklive(k)) continue;
        if (kept)
            p.setlove(k, 69);
        else
            kept = true;
    }
}

}  // namespace

month_step corrections(person& p, month_context&) {
    const person* partner = rank_partner(p);
    drop_rebel_mentor(p);
    if (p.tags.contains(18)) {
        bool pregnant = false;
        for (int f = mark::pregnancy_month1; f <= mark::pregnancy_month10; ++f) pregnant = pregnant || p.flags.contains(f);
        if (!pregnant) p.removetag(18);
    }
    check_spouse_rank(p, partner);
    p.clearfr();
    if ((p.pjob() == 85 || p.pjob() == 95) && p.pos() >= 20) p.pos(0);
    check_clan_rank(p);
    const int king = dns::kingid();
    if (king != -1 && p.par() == king && p.pos() != 0) {
        p.job(0);
        p.jobl(0);
        dns::changefamipos(p.id(), 0, true);
    }
    single_beloved(p);
    return month_step::go_on;
}

}  // namespace person_month
