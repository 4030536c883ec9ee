// The realm's two armies in the month: a rebel army in the field fights its battle and is defeated or wins; otherwise
// an over-mighty commander away from the capital may rise with part of the troops, his house and the like-minded.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/scale.h"
#include "rules/justice/victory_report.h"
#include "rules/world/realm.h"
#include "turn/month_phases.h"
#include "turn/war_people.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/ordered.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace turn {
namespace {

struct army_keys {
    std::string rarmy, leader, army, onwar;
};

const army_keys& keys_of(int a) {
    static const std::array<army_keys, 2> table = [] {
        std::array<army_keys, 2> t{};
        for (int q = 0; q < 2; ++q) {
            const std::string n = std::to_string(q);
            t[q] = {"rarmy" + n, "rarmyleader" + n, "army" + n, "onwar" + n};
        }
        return t;
    }();
    return table.at(a);
}

void rebels_defeated(int a, int leader_id, int commander) {
    const army_keys& key = keys_of(a);
    dns::flags.set(key.rarmy, false);
    dns::ints.set(key.rarmy, 0);
    dns::ints.set(key.leader, -1);
    if (person* leader = dns::find_person(leader_id)) {
        leader->addhistory({872, a});
        leader->dead(4, true);
    }
    history_on({commander, dns::kingid()}, {874, a, leader_id});
    for (int id : dns::liveperson) {
        person* p = dns::find_person(id);
        if (p != nullptr && p->pjob() == a + 22) p->pjob(-1);
    }
    const int reporter = victory_reporter(a);
    // Without a reporter there is nobody to bring the news: the battle's own notice stands for it.
    if (person* r = dns::find_person(reporter)) {
        r->lpos(r->pos());
        dns::reportsuc(reporter, a);
        dns::addevent({16, a, leader_id, reporter});
    }
    army_prestige(a, true);
}

void battle(int a, int commander) {
    const army_keys& key = keys_of(a);
    const int leader = dns::ints[key.leader];
    const int ap = dns::getarmypow(a);
    const int rp = dns::getrarmypow(a);
    // A leaderless rebel army has been stood down by the strength query: there is nobody left to fight.
    if (!dns::flags[key.rarmy]) return;
    const int king = dns::kingid();
    if (ap < rp) {
        dns::cwar(rp, ap, 0, key.rarmy, key.army, "");
        dns::addevent({14, a, 2});
        history_on({king}, {331, a});
        history_on({leader}, {323});
        history_on({commander}, {331, a});
    } else {
        // Rebels without any strength are scattered, not fought: the battle rule would raise their troops.
        if (rp == 0)
            dns::ints.set(key.rarmy, 0);
        else
            dns::cwar(ap, rp, 0, key.army, key.rarmy, "");
        dns::addevent({14, a, 1});
        history_on({king}, {330, a});
        history_on({leader}, {322});
        history_on({commander}, {330, a});
    }
    const int rebels = dns::ints[key.rarmy];
    const int army = dns::ints[key.army];
    bool rebels_win = false;
    if (rebels >= 1001 && army >= 1001) return;
    if (rebels >= 1001)
        rebels_win = true;
    else if (army < 1001)
        rebels_win = army < rebels;
    if (rebels_win)
        dns::addevent({50, a});
    else
        rebels_defeated(a, leader, commander);
}

// Breaks the bond of a partner who will not follow rebel into the field; both keep the record of it.
void partner_stays(person& rebel, person& partner) {
    partner.addhistory_with(rebel, {275, rebel.id(), partner.rejobint(false), partner.id(), partner.bond()});
    partner.breakbond(true);
}

struct rising {
    int a;
    person& leader;
    ordered_map<int, int> joiners;  // id -> title before joining

    void join(person& x, int behind, bool record_on_followed) {
        const int title = x.rejobint(false);
        const std::vector<int> record{277, title, x.id(), behind};
        x.addhistory(record);
        if (record_on_followed) history_on({behind}, record);
        joiners.set(x.id(), title);
        x.pjob(a + 22);
        x.job(0);
        x.jobl(0);
        x.addflag(mark::joined_rising);
        x.pos(leader.pos());
    }
};

bool can_join(const person& x) { return x.live() && x.canrebel(); }

// The month's would-be rebels: the leader's line, then the like-minded of the realm with their own lines.
ordered_set<int> joiners_to_come(const person& leader, int king) {
    ordered_set<int> s;
    const std::vector<int> line = dns::getson(leader.id(), true, true);
    for (int id : line)
        if (const person* p = dns::find_person(id); p != nullptr && can_join(*p)) s.add(id);
    for (int id : dns::liveperson) {
        const person* x = dns::find_person(id);
        if (x == nullptr || !can_join(*x) || std::find(line.begin(), line.end(), id) != line.end()) continue;
        if (!(x->getloyalty(king) < 51 && x->getloyalty(leader.id()) >= 70)) continue;
        const person* partner = dns::find_person(x->par());
        const bool free = partner == nullptr || !partner->live() || x->waitm() >= 1 ||
                          (partner->canrebel() && partner->getloyalty(king) < 70 &&
                           partner->getloyalty(leader.id()) >= 10);
        if (!free) continue;
        s.add(id);
        for (int d : dns::getson(id, true, true))
            if (const person* p = dns::find_person(d); p != nullptr && can_join(*p)) s.add(d);
    }
    return s;
}

// Loyal enough to follow into the field: devoted to whom it follows, cool toward the ruler.
bool follows(const person& p, int leader, int king) {
    return p.canrebel() && p.getloyalty(leader) >= 70 && p.getloyalty(king) < 51;
}

void rise(int a, person& c) {
    const army_keys& key = keys_of(a);
    const int king = dns::kingid();
    dns::flags.set(key.rarmy, true);
    const float share = (1.0f - c.skill1() / 100.0f) * 0.7f + 0.3f;
    const int troops = scale_int(dns::ints[key.army], share);
    dns::ints.set(key.army, dns::ints[key.army] - troops);
    dns::ints.set(key.rarmy, troops);
    dns::ints.set(key.leader, c.id());
    dns::addevent({24, a, c.id()});
    history_on({c.id(), king}, {343, a, c.id()});
    if (dns::find_person(king) != nullptr) c.addlo(king, -100, false, true);
    c.pjob(a + 20);
    c.job(0);
    c.jobl(0);
    c.addflag(mark::joined_rising);

    rising r{a, c, {}};
    if (person* p = dns::find_person(c.par()); p != nullptr && p->live() && !p->isrebel()) {
        if (follows(*p, c.id(), king))
            r.join(*p, c.id(), false);
        else
            partner_stays(c, *p);
    }
    const ordered_set<int> s = joiners_to_come(c, king);
    for (int y_id : s) {
        person& y = dns::person_at(y_id);
        r.join(y, c.id(), false);
        person* q = dns::find_person(y.par());
        if (q == nullptr || !q->live() || q->isrebel() || s.contains(q->id())) continue;
        if (follows(*q, c.id(), king))
            r.join(*q, y_id, true);
        else
            partner_stays(y, *q);
    }
    std::vector<int> list{506};
    for (const auto& [id, title] : r.joiners) {
        list.push_back(title);
        list.push_back(id);
    }
    history_on({c.id(), king}, list);
}

void army_month(int a) {
    const army_keys& key = keys_of(a);
    // The commander as the month's holder map has it: a post changed this month counts from the next.
    const int commander = dns::rejobp(a * 100 + 2000);
    if (dns::flags[key.rarmy]) {
        battle(a, commander);
        return;
    }
    person* c = dns::find_person(commander);
    if (dns::flags[key.onwar] || c == nullptr || !c->bahu() || c->pos() == 0) return;
    if (platform::rand01() < 0.1f) rise(a, *c);
}

}  // namespace

void armies_month() {
    for (int a = 0; a < 2; ++a) army_month(a);
}

}  // namespace turn
