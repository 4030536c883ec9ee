#pragma once
// A small court for the tests of the player's actions, without a scene: a ruler of influence 1,000 with 10 action
// points, and persons made as the actions meet them.
#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/root_requests.h"

class action_world : public ::testing::Test {
protected:
    action_world() : ruler(w.ruler()) {
        root::sethp(10);
        ruler.eff = 1000;
        // Person 2 is one of the preset cast under ruler 1, with lines of its own: kept out of the way.
        w.add(3, 60).live(false);
    }
    ~action_world() override {
        for (auto& list : dns::cases) list.clear();
        dns::partycontent.clear();
        dns::flags.set("ontutor", false);
    }
    int loyalty(const person& p) const { return p.getloyalty(ruler.id()); }
    // An adult at court, met before, loving the ruler at love.
    person& courtier(int love = 0, int sex = 3) {
        person& p = w.add(sex, 25);
        p.addflag(0);
        if (love) p.addlove(ruler.id(), love, true);
        return p;
    }
    // An adult met before whose father is on record, loyal to the ruler at father_loyalty.
    person& with_father(int father_loyalty) {
        person& father = w.add(3, 50);
        father.setloyalty(ruler.id(), father_loyalty, false, true);
        person& p = w.child(father, nullptr, 25, 3);
        p.addflag(0);
        return p;
    }
    static void accuse(const person& p) { dns::cases[0].push_back({0, 2, 0, p.id()}); }  // kind 2 is grave
    // Loyal to a father accused in a grave case, and disloyal to the ruler at loyalty.
    person& pleading_for_father(int loyalty) {
        person& p = with_father(60);
        p.setloyalty(p.fa(), 50, false, true);
        p.setloyalty(ruler.id(), loyalty, false, true);
        accuse(dns::person_at(p.fa()));
        return p;
    }

    world_builder w;
    person& ruler;
};
