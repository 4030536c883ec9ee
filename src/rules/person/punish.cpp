// Punishment: the sixteen levels from a fine to the death of a whole family, and the death of shame after them.
#include <algorithm>
#include <array>

#include "platform/error.h"
#include "platform/random.h"
#include "rules/person/demotion_levels.h"
#include "rules/person/lookups.h"
#include "rules/world/office_change.h"
#include "rules/world/palace_rank_change.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/root_requests.h"

namespace {

using person_rules::among;
using person_rules::living;

// Spouse ranks of the clan, held through marriage to a clan member of the rank below.
constexpr std::array<int, 5> clan_spouse_ranks{10, 12, 14, 16, 18};

void lose_prestige(person& p, float n) { p.pre(p.pre() - n); }

// The ruler lets go of the person and the person of the ruler; only the partner links change.
void divorce_from_ruler(person& p) {
    const int king = dns::kingid();
    if (person* ruler = dns::find_person(king); ruler && ruler->par() == p.id()) ruler->par(-1);
    if (king != -1 && p.par() == king) p.par(-1);
}

// A place of exile, 1 to 9: never the capital.
int exile_place() { return static_cast<int>(platform::rand_between(1.0f, 9.99f)); }

// The partner's rank held through the marriage falls with the punished.
void partner_loses_marriage_rank(person& p) {
    if (person* partner = living(p.par()); partner && among(dns::marrypjob1, partner->pjob())) partner->pjob(0);
}

// Confiscation and removal from the court, common to the levels from exile to execution.
void strip(person& p, int npcid, int pos, int pjob) {
    divorce_from_ruler(p);
    p.lostjobwithmoney(npcid);
    p.pos(pos);
    p.pjob(pjob);
}

void execute(person& p, int npcid, int pjob) {
    strip(p, npcid, 0, pjob);
    lose_prestige(p, 50);
    p.addhistory({97, p.id()});
    p.dead(99, true);
}

// The household family shares the punishment, all but the ruler and the ruler's children; those who may not
// share it only lose face.
void punish_family(person& p, int npcid, int level) {
    ordered_set<int> family = dns::getfami3withpunish(p.id());
    if (person* ruler = dns::find_person(dns::kingid())) {
        family.erase(ruler->id());
        for (int c : ruler->cds) family.erase(c);
    }
    for (int id : family) {
        person* member = living(id);
        if (!member) continue;
        if (!member->canfami3())
            lose_prestige(*member, 20);
        else if (level == 6)
            member->punish(6, npcid, exile_place());
        else
            member->punish(7, npcid, -1);
    }
}

// A clan rank of the ruler's kin taken away: the clan member's own line and their spouses lose their ranks.
void strip_clan(person& p) {
    divorce_from_ruler(p);
    const int king = dns::kingid();
    if (king != -1 && p.mo() == king) {
        dns::person_at(king).cds.erase(p.id());
        p.mo(-1);
        p.mo0(king);
    }
    p.addhistory({441, p.pjob(), p.id()});
    if (person* partner = living(p.par())) {
        lose_prestige(*partner, 20);
        if (among(clan_spouse_ranks, partner->pjob())) partner->pjob(0);
        const int mine = p.pjob();
        const int theirs = partner->pjob();
        if (among(clan_spouse_ranks, mine) && theirs == mine - 1) {
            const std::vector<int> record{442, mine, p.id(), theirs, p.par()};
            p.addhistory(record);
            partner->addhistory(record);
            p.breakmarry(true);
        }
    }
    auto strip_spouse = [](person& of, float loss) {
        if (person* spouse = living(of.par())) {
            if (among(clan_spouse_ranks, spouse->pjob())) spouse->pjob(0);
            lose_prestige(*spouse, loss);
        }
    };
    for (int c : p.cds) {
        person& child = dns::person_at(c);
        if (child.pjob() == 15 || child.pjob() == 17) child.pjob(0);
        lose_prestige(child, 30);
        strip_spouse(child, 20);
        child.addhistory({763, p.id(), c});
        for (int gc : child.cds) {
            person& grandchild = dns::person_at(gc);
            if (grandchild.pjob() == 17) grandchild.pjob(0);
            lose_prestige(grandchild, 20);
            strip_spouse(grandchild, 10);
        }
    }
    p.pjob(0);
    lose_prestige(p, 40);
}

// A clan member of rank 9 or 11 falls to the plain clan rank (13 for the ruler's child, else 17); the spouse and
// the children holding 15 fall with it.
void lower_clan(person& p) {
    lose_prestige(p, 30);
    const bool ruler_child = dns::kingid() != -1 && p.mo() == dns::kingid();
    p.pjob(ruler_child ? 13 : 17);
    if (person* partner = living(p.par()); partner && partner->waitm() <= 0) {
        const int rank = ruler_child ? 14 : 18;
        partner->pjob(rank);
        lose_prestige(*partner, 20);
        partner->addhistory({439, partner->id(), 12, rank});
    }
    p.addhistory({438, p.id()});
    for (int c : p.cds) {
        person* child = living(c);
        if (!child || child->pjob() != 15) continue;
        child->pjob(17);
        lose_prestige(*child, 20);
        child->addhistory({440, p.id(), c});
        if (person* spouse = living(child->par()); spouse && spouse->pjob() == 16) {
            lose_prestige(*spouse, 10);
            spouse->pjob(18);
            spouse->addhistory({439, spouse->id(), 16, 18});
        }
    }
}

// A consort of the ruler falls to rank 19 or 6; the ruler lets go of a partner but the consort keeps the ruler.
void lower_consort(person& p, float loss, int rank) {
    if (person* ruler = dns::find_person(dns::kingid()); ruler && ruler->par() == p.id()) ruler->par(-1);
    lose_prestige(p, loss);
    p.pjob(rank);
    const std::vector<int> record{443, 1, p.id(), rank};
    p.addhistory(record);
    if (person* ruler = dns::find_person(dns::kingid())) ruler->addhistory(record);
}

// The heir (rank 9) set aside: plain clan rank 13, no office; a spouse of rank 10 follows to 14.
void set_aside_heir(person& p) {
    lose_prestige(p, 50);
    p.pjob(13);
    p.job(0);
    p.jobl(0);
    const std::vector<int> record{443, 9, p.id(), 13};
    p.addhistory(record);
    if (person* ruler = dns::find_person(dns::kingid())) ruler->addhistory(record);
    if (person* partner = living(p.par()); partner && partner->waitm() <= 0 && partner->pjob() == 10) {
        partner->pjob(14);
        partner->addhistory({444, p.id(), partner->id(), 10, 14});
    }
}

// Levels after which the punished may die of shame (8 to 10 have already killed).
bool may_die_of_shame(int num) { return (num >= 5 && num <= 15); }

}  // namespace

bool person_rules::holds_palace_rank(const person& p) { return (p.pjob() >= 2 && p.pjob() <= 5) || p.pjob() == 19; }

int person_rules::punish_demotion_levels(const person& p, int num) {
    if (num == 2) return holds_palace_rank(p) || p.jobl() < 9 ? 1 : 0;
    if (num == 3) return p.jobl() < 7 ? 3 : 0;
    return 0;
}

void person::punish(int num, int npcid, int temppos) {
    const int change = checked_at(dns::punishlo, num, "punishment level");
    if (npcid != -2) {
        const int target = npcid == -1 ? dns::kingid() : npcid;
        if (target != -1) addlo(target, change, false, true);
    }
    if (num < 1 || num > 16) return;

    switch (num) {
        case 1: {
            const int amount = checked_at(dns::joblmoney, jobl(), "rank");
            root::setmoney(root::money() + amount);
            addhistory({91, rejobint(false), id(), amount});
            lose_prestige(*this, 3);
            break;
        }
        case 2:
            if (person_rules::punish_demotion_levels(*this, 2) == 0) {
                lostjob(npcid);
            } else {
                root::downjob(id(), false, 1);
                if (person_rules::holds_palace_rank(*this))
                    dns::change_palace_ranks();
                else
                    dns::change_offices(npcid);
            }
            lose_prestige(*this, 5);
            break;
        case 3:
            if (person_rules::punish_demotion_levels(*this, 3) == 0) {
                lostjob(npcid);
            } else {
                root::downjob(id(), false, 3);
                dns::change_offices(npcid);
            }
            lose_prestige(*this, 10);
            break;
        case 4:
            lostjob(npcid);
            lose_prestige(*this, 10);
            break;
        case 5:
            lostjobwithmoney(npcid);
            lose_prestige(*this, 20);
            blacknum(blacknum() + platform::rand_range(0, 20));
            break;
        case 6:
            divorce_from_ruler(*this);
            lostjobwithmoney(npcid);
            pos(temppos == -1 ? exile_place() : temppos);
            pjob(-1);
            partner_loses_marriage_rank(*this);
            lose_prestige(*this, 30);
            blacknum(blacknum() + platform::rand_range(0, 50));
            addhistory({93, id(), pos()});
            break;
        case 7:
            strip(*this, npcid, 0, -2);
            partner_loses_marriage_rank(*this);
            lose_prestige(*this, 50);
            blacknum(blacknum() + platform::rand_range(0, 80));
            addhistory({96, id()});
            break;
        case 8: {
            execute(*this, npcid, -1);
            const int king = dns::kingid();
            if (person* partner = living(par()); partner && partner->id() != king) lose_prestige(*partner, 20);
            for (int c : cds)
                if (person* child = living(c); child && c != king) lose_prestige(*child, 20);
            break;
        }
        case 9:
        case 10:
            execute(*this, npcid, -2);
            punish_family(*this, npcid, num == 9 ? 6 : 7);
            break;
        case 11:
            lower_clan(*this);
            break;
        case 12:
            strip_clan(*this);
            break;
        case 13:
            lower_consort(*this, 30, 19);
            break;
        case 14:
            lower_consort(*this, 50, 6);
            break;
        case 15:
            set_aside_heir(*this);
            break;
        case 16:
            lose_prestige(*this, 3);
            addhistory({590, rejobint(false), id()});
            dns::addgossip({106, id()});
            break;
    }

    // The death of shame. The chance is (100 - blacknum) / 10 in whole percent, and blacknum is never clamped:
    // above 90 it is 0, above 100 the threshold is negative (still never), and below -900 it passes 100 (always).
    if (may_die_of_shame(num) && age() >= 10 && live() &&
        platform::rand01() * 100.0f < static_cast<float>((100 - blacknum()) / 10)) {
        addhistory({589, id()});
        dead(99, true);
        dns::addgossip({105, id()});
    }
}
