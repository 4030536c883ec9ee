#pragma once
// A small court for the tests of the player's actions, without a scene: a ruler of influence 1,000 with 10 action
// points, and the persons the audience meets (fixtures/audience_people.h).
#include <gtest/gtest.h>

#include "fixtures/audience_people.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/root_requests.h"

// The world and its ruler, made before the persons' helpers that refer to them.
struct action_court {
    action_court() : ruler(w.ruler()) {}
    world_builder w;
    person& ruler;
};

class action_world : public ::testing::Test, protected action_court, protected audience_people {
protected:
    action_world() : audience_people(w, ruler) {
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
};
