// The border of the month with kingdom k: its army grows, it may declare war or raid, the realm's commander may
// raid it, and while the war lasts a battle is fought every month.
#include <string>

#include "platform/random.h"
#include "platform/scale.h"
#include "rules/world/realm.h"
#include "shell/resources.h"
#include "turn/month_phases.h"
#include "turn/war_people.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// How eager the foreign ruler is to fight, from its loyalty toward the ruler: 0.6 at 0, negative at 100.
float hostility(int lo) { return (100.0f - static_cast<float>(lo)) / 50.0f + 0.2f - 1.0f; }

void grow_army(const war_sides& w) {
    const std::string& troops = kingdom_army_key(w.k);
    const float chance = dns::flags[kingdom_keys_of(w.k).onwar] ? 0.08f : 0.03f;
    // The cap is tested before the troops are added, so an army at 99999 can still end near 105000
    // and then stops growing. At the cap no number is drawn.
    if (dns::ints[troops] >= 100000 || !(platform::rand01() < chance)) return;
    const int n = platform::rand_range(1000, 5000);
    dns::ints.add(troops, n);
    history_on({w.ruler, w.foreign_ruler}, {560, w.k, n});
    dns::addevent({64, w.k, n});
}

void declare_war(const war_sides& w) {
    // border_war_month reads this flag after decide, so the first battle falls in the month of the
    // declaration.
    dns::flags.set(kingdom_keys_of(w.k).onwar, true);
    dns::addevent({10, w.k});
    history_on({w.ruler, w.commander}, {825, w.k});
    history_on({w.foreign_ruler, w.general}, {871});
    // The foreign ruler's children held at court turn against their own father.
    const int held_rank = w.k * 10 + 85;
    // For k = 0 the ruler holds rank 80 and the children rank 85; for k = 1 the ranks are 90 and
    // 95.
    const int their_ruler = dns::repjobp(w.k * 10 + 80);
    if (dns::find_person(their_ruler) == nullptr) return;
    const auto* held = dns::pjobp.find(held_rank);
    if (held == nullptr) return;
    const std::vector<int> children = *held;  // the records below do not move ranks, but the list is the index's
    for (int id : children) {
        if (!dns::checklive(id)) continue;
        person& child = dns::person_at(id);
        child.addlo(their_ruler, -30, false, true);
        child.addhistory({513, w.k, id, their_ruler});
    }
}

void kingdom_raids(const war_sides& w, int ap, int kp) {
    const int p = w.k == 0 ? 2 : 8;
    // The loss grows with the lead: kp 1200 against ap 1000 costs between about 200 and 2000,
    // taken once from the population and once from the treasury.
    const int n = scale_int(kp - ap, platform::rand_between(1.0f, 10.0f));
    const std::string popu = "provpopu" + std::to_string(p);
    // A raid leaves the province at least 100000 people: 100500 less 2000 ends at 100000, while
    // the records and the event still tell the full n.
    int left = dns::ints[popu] - n;
    if (left < 100000) left = 100000;
    dns::ints.set(popu, left);
    long long money = root::money() - n;
    root::setmoney(money < 0 ? 0 : money);
    history_on({w.ruler, w.commander}, {314, w.k, p, n});
    history_on({w.foreign_ruler, w.general}, {315});
    dns::addevent({65, w.k, p, n});
}

void commander_raids(const war_sides& w, int ap, int kp) {
    // The booty is between a tenth of the lead and the whole of it: 500 ahead gives about 50 to
    // 500.
    const int n = scale_int(ap - kp, platform::rand_between(0.1f, 1.0f));
    root::setmoney(root::money() + n);
    history_on({w.ruler, w.commander}, {316, w.k, n});
    history_on({w.foreign_ruler}, {317});
    if (person* f = dns::find_person(w.foreign_ruler)) {
        // decide calls this only with a commander it has found, so the ruler alone needs a check
        // here.
        if (dns::find_person(w.ruler)) f->addlo(w.ruler, -10, false, true);
        f->addlo(w.commander, -10, false, true);
    }
    history_on({w.general}, {317});
    dns::addevent({66, w.k, n});
}

void decide(const war_sides& w) {
    const kingdom_keys& key = kingdom_keys_of(w.k);
    // One raised flag ends the decision before any strength is computed or number drawn; during a
    // war this leaves only growth and battle.
    if (dns::flags[key.onwar] || dns::flags[key.s1] || dns::flags[key.s2] || dns::flags[key.rarmy]) return;
    const int ap = dns::getarmypow(w.k);
    const int kp = dns::getkingdompow(w.k);
    const bool owes_tribute = dns::ints[key.paid_time] >= 1;
    const bool kingdoms_at_war = dns::flags["kingdomwar"];
    if (at_least_times(kp, ap, 13) && !owes_tribute) {
        const int lo = dns::getkingdomlo(w.k);
        // At loyalty 0 hostility is 100 / 50 + 0.2 - 1 = 1.2, so war has a chance of 0.6; around
        // 60 it reaches 0. A draw that fails does not end the decision, and a raid can still
        // follow below.
        if (platform::rand01() < hostility(lo) * 0.5f && !kingdoms_at_war) {
            declare_war(w);
            return;
        }
    }
    if (at_least_times(kp, ap, 11)) {
        if (!kingdoms_at_war && !owes_tribute) {
            const int lo = dns::getkingdomlo(w.k);
            if (platform::rand01() < hostility(lo) / 10.0f) kingdom_raids(w, ap, kp);
        }
        // Reached with or without a raid: a kingdom this strong is not raided by the commander in
        // the same month.
        return;
    }
    const person* commander = dns::find_person(w.commander);
    if (!at_least_times(ap, kp, 11) || commander == nullptr || commander->cha() >= 2) return;
    if (dns::find_person(w.foreign_ruler) == nullptr || dns::ints[key.received_time] >= 1) return;
    const int v = commander->getloyalty(w.foreign_ruler) + 2 * dns::getkingdomlo(w.k);
    // v / 3 averages the commander's loyalty once and the kingdom's twice, in whole numbers. With
    // 10 and 30, v is 70 and the average 23, so the chance is (77 / 50 + 0.02 - 1) / 10 = 0.056;
    // at 51 it falls to 0, and at 0 the 0.102 is cut to 0.1.
    float chance = ((100.0f - static_cast<float>(v / 3)) / 50.0f + 0.02f - 1.0f) / 10.0f;
    if (chance > 0.1f) chance = 0.1f;
    if (platform::rand01() < chance) commander_raids(w, ap, kp);
}

void battle(const war_sides& w) {
    const kingdom_keys& key = kingdom_keys_of(w.k);
    dns::flags.set(key.s0, false);
    dns::flags.set(key.s1, false);
    dns::flags.set(key.s2, false);
    const int other = 1 - w.k;
    // The alliance is read from the other kingdom's s2, not from the three flags just cleared.
    const bool allied = dns::flags[kingdom_keys_of(other).s2];
    const int a = allied ? dns::getkingdompow(other) : 0;
    const int ally = allied ? other : 0;
    int ours = dns::getarmypow(w.k);
    // The ally joins in about half of the battles; without an alliance a is 0 and no number is
    // drawn.
    if (a >= 1 && platform::rand01() < 0.5f) {
        history_on({w.ruler}, {318, ally});
        history_on({dns::repjobp(ally * 10 + 80)}, {319});
        ours += a;
    }
    const int kp = dns::getkingdompow(w.k);
    // A tie goes to the realm, since only a smaller strength loses. cwar gets the winner's
    // strength and troops first in both branches.
    if (ours < kp) {
        dns::cwar(kp, ours, 0, kingdom_army_key(w.k), realm_army_key(w.k), "");
        dns::addevent({11, w.k, 2});
        history_on({w.ruler}, {321, w.k});
        history_on({w.foreign_ruler, w.general}, {323});
        history_on({w.commander}, {321, w.k});
    } else {
        // The ally's troops share the winner's losses even in a month it stayed out of the battle.
        dns::cwar(ours, kp, a, realm_army_key(w.k), kingdom_army_key(w.k), kingdom_army_key(ally));
        dns::addevent({11, w.k, 1});
        history_on({w.ruler}, {320, w.k});
        history_on({w.foreign_ruler, w.general}, {322});
        history_on({w.commander}, {320, w.k});
    }
}

}  // namespace

void border_war_month(int k) {
    // The sides are looked up once, so all three steps of the month work on the same people.
    const war_sides w = war_sides_of(k);
    grow_army(w);
    decide(w);
    if (dns::flags[kingdom_keys_of(k).onwar]) battle(w);
}

}  // namespace turn
