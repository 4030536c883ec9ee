#include <string>
#include <vector>

#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/holders.h"

namespace dns {
namespace {

constexpr float no_commander_skill = 10.0f;

int first_rank_holder(int pjob) {
    const auto* holders = pjobp.find(pjob);
    return holders && !holders->empty() ? holders->front() : -1;
}

int first_post_holder(int job) {
    const auto* holders = jobp.find(job);
    return holders ? holders->first_or(-1) : -1;
}

float commander_skill(int pid) {
    const person* p = find_person(pid);
    return p ? p->skill1() : no_commander_skill;
}

// (s / 100) x 5 x troops, truncated toward zero in single precision.
int strength(float skill, int troops) {
    return static_cast<int>(skill / 100.0f * 5.0f * static_cast<float>(troops));
}

int loyalty_to_ruler(int pid) {
    person* p = find_person(pid);
    return p ? p->getloyalty(kingid()) : 0;
}

int army_post(int army) { return 2000 + 100 * army; }

// A troop counter after a battle never stays below 1,000.
void floor_troops(const std::string& name) {
    if (ints[name] <= 999) ints.set(name, 1000);
}

}  // namespace

int getkingdompow(int num) {
    return strength(commander_skill(first_rank_holder(83 + 10 * num)), ints["kingdom" + std::to_string(num) + "army"]);
}

int getarmypow(int num) { return getarmypowadd(num, ints["army" + std::to_string(num)]); }

int getarmypowadd(int army, int add) { return strength(commander_skill(first_post_holder(army_post(army))), add); }

int getrarmypow(int num) {
    const int leader = first_rank_holder(20 + num);
    const std::string key = "rarmy" + std::to_string(num);
    if (leader == -1) {
        flags.set(key, false);
        return 0;
    }
    return strength(commander_skill(leader), ints[key]);
}

int powtoarmynum(int army, int pow) {
    float skill = no_commander_skill;
    const int home = army == 1 ? 8 : 2;
    if (const person* c = find_person(first_post_holder(army_post(army))); c && c->pos() == home) skill = c->skill1();
    const float per_troop = skill / 100.0f * 5.0f;
    // A commander of skill 0 turns no troops into strength: no troop count stands for the strength.
    if (per_troop <= 0.0f) return 0;
    return static_cast<int>(static_cast<float>(pow) / per_troop);
}

int getkingdomlo(int num) { return loyalty_to_ruler(first_rank_holder(num == 1 ? 90 : 80)); }

int getarmylo(int num) { return loyalty_to_ruler(first_post_holder(army_post(num))); }

std::vector<int> cwar(int pow0, int pow1, int fpow, const std::string& p0name, const std::string& p1name,
                      const std::string& fname) {
    const int t1 = ints[p1name];
    int d = 0;  // side 1's loss
    int w = 0;  // side 0's loss before the ally's share
    int e = 0;  // the ally's share
    if (pow0 == pow1) {
        // Equal strengths (both 0 included): nobody loses.
    } else if (pow1 == 0) {
        // A side without strength loses down to the floor; the other loses nothing.
        d = t1 - 1000;
        ints.set(p1name, t1 - d);
    } else if (pow0 == 0) {
        const int t0 = ints[p0name];
        w = t0 - 1000;
        ints.set(p0name, t0 - w);
        return {0, w};
    } else {
        d = static_cast<int>(static_cast<float>(pow0 - pow1) / static_cast<float>(pow1) * static_cast<float>(t1));
        if (d > t1 - 1000) d = t1 - 1000;
        ints.set(p1name, t1 - d);
        w = d / 5;
        if (fpow != 0) {
            e = static_cast<int>(static_cast<float>(fpow) / static_cast<float>(pow0) * static_cast<float>(w));
            ints.set(fname, ints[fname] - e);
            floor_troops(fname);
        }
    }
    ints.set(p0name, ints[p0name] + e - w);
    floor_troops(p0name);
    return {d, w - e};
}

}  // namespace dns
