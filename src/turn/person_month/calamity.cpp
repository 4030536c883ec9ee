// Row 18: the values the later rows of the month read (office department, beloved, family head, close family),
// fixed here for everyone who reaches the row; then the rare calamity: a murder by an enemy or another at hand,
// with the family's accusation, or a misfortune whose outcome runs from nothing to death or disappearing. A great
// person with an enemy may instead be marked for a banquet story the turn engine plays two months later.
#include <algorithm>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/justice/family_answer.h"
#include "rules/person/departure.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// The first entry of the person's reloyalty, at the person's place, alive, 15 or older, that passes a draw of p
// (one draw for each entry that got that far); only entries below 0 with hostile_only. -1 for none.
int someone_at_hand(const person& p, bool hostile_only, double chance_each) {
    for (const auto& [k, loyal] : p.reloyalty) {
        if (hostile_only && loyal >= 0) continue;
        const person& other = dns::person_at(k);
        if (other.pos() != p.pos() || !dns::checklive(k) || other.age() < 15) continue;
        if (chance(chance_each)) return k;
    }
    return -1;
}

month_step murder(person& p, int enemy) {
    const int id = p.id();
    int killer = enemy;
    if (chance(0.5))
        if (const int other = someone_at_hand(p, false, 0.05); other != -1) killer = other;
    person& k = dns::person_at(killer);
    const int manner = int_from(1, 3);
    const int title = p.rejobint(false);
    int type = 597;
    if (p.tags.contains(17) && chance(0.5))
        type = 594;
    else if (manner == 1)
        type = 595;
    else if (manner == 2 && !k.ishougong())
        type = 596;
    if (type == 597) {
        p.addhistory({597, title, id});
    } else {
        const std::vector<int> record{type, title, id, k.rejobint(false), killer};
        p.addhistory(record);
        k.addhistory(record);
    }
    p.dead(99, true);
    dns::addgossip({78, id, enemy});
    dns::addgossip({78, id, killer});
    const int suspect = chance(0.5) ? enemy : killer;
    p.addhistory({598, id, dns::person_at(suspect).rejobint(false), suspect});
    dns::checkfamiapply0(16, id, suspect, false, false);
    return month_step::month_ends;
}

bool great(const person& p) {
    const int rank = p.pjob();
    return rank == 11 || rank == 12 || rank == 15 || rank == 16 ||
           std::find(dns::minister.begin(), dns::minister.end(), p.job()) != dns::minister.end() || p.bahu();
}

// The kind of misfortune when no enemy is behind it (kind 1 only for the departments that make enemies).
int chosen_kind(const person& p, month_context& m) {
    const int d = m.department();
    if ((d == 7 || d == 10 || d == 11) && chance(0.5)) {
        dns::addgossip({133, p.id()});
        return 1;
    }
    if (chance(0.4)) return 2;
    if (chance(0.5)) return 3;
    return 4;
}

int misfortune_kind(person& p, month_context& m, int enemy) {
    const int id = p.id();
    if (enemy == -1) return chosen_kind(p, m);
    if (great(p)) {
        // A banquet story against the great, unless one is waiting already.
        if (dns::ints["partyevents0time"] < 1 && chance(0.5)) {
            dns::addgossip({133, id});
            dns::addevent({61, id});
            dns::ints.set("partyevents0time", 2);
            dns::ints.set("partyevents0id2", enemy);
            dns::ints.set("partyevents0id1", id);
            return 0;
        }
        return chosen_kind(p, m);
    }
    if (chance(0.5)) {
        dns::addgossip({133, id});
        return 0;
    }
    return chosen_kind(p, m);
}

// Disappears for the reason of the kind; the departed piece handles the return from next month.
void disappears(person& p, int reason) {
    p.addflag(reason);
    dns::depart(p);
    p.addflag(mark::left_reachable);
}

month_step outcome(person& p, int kind) {
    constexpr int reason_flag[] = {mark::left_reason3, mark::left_reason3, mark::left_reason4, mark::left_reason5,
                                   mark::left_reason6};
    const int id = p.id();
    const int title = p.rejobint(false);
    const double r = draw();
    if (kind == 3) {
        disappears(p, mark::left_reason5);
        p.addhistory({604, title, id});
        return month_step::go_on;
    }
    dns::addgossip({133, id});
    int rung = 6;
    if (r < 0.3)
        rung = 0;
    else if (r < 0.6)
        rung = 1;
    else if (r < 0.65)
        rung = 2;
    else if (r < 0.7)
        rung = 3;
    else if (r < 0.75)
        rung = 4;
    else if (r < 0.8)
        rung = 5;
    constexpr int defect_tag[] = {0, 0, 0, 14, 15, 13};
    if (rung == 1 || (rung >= 3 && rung <= 5)) p.addtag(17);
    if (rung >= 3 && rung <= 5) p.addtag(defect_tag[rung]);
    if (rung == 6) disappears(p, reason_flag[kind]);
    p.addhistory({603, title, id, kind, rung});
    if (rung == 2) {
        p.dead(99, true);
        return month_step::month_ends;
    }
    if (rung == 0 || rung == 6) return month_step::go_on;
    if (p.checkpreg(false)) {
        p.addhistory({489, title, id});
        if (p.dispreg(false)) return month_step::month_ends;
    }
    return month_step::go_on;
}

}  // namespace

month_step month_values(person& p, month_context& m) {
    m.department_post = p.job();
    m.beloved = p.findlove();
    m.boss = dns::getboss(p.id());
    p.getsfami(m.close_family);
    m.has_month_values = true;

    if (!chance(0.0002)) return month_step::go_on;
    if (is_ruler(p.mo()) || p.ishougong() || p.pastlife() != -1) return month_step::go_on;
    const int enemy = someone_at_hand(p, true, 0.1);
    if (enemy != -1 && chance(0.5)) return murder(p, enemy);
    return outcome(p, misfortune_kind(p, m, enemy));
}

}  // namespace person_month
